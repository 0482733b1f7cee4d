#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace CodeBase::Logic::Track {

// A spray that follows one car over the water: it plays while the car is
// between 10 m and 1.6 m below the surface's level (going under), and
// stays on the water line under the car. Needs a ParticleSystem on its object.
class WaterSplash : public Engine::Component {
public:
    static constexpr float MinY = -10.0f;
    static constexpr float MaxY = -1.6f;
    static constexpr float WaterLine = -3.0f;

    void Construct(Engine::Object* car) { _car = Engine::MakeHandle(car); }
    // Without a car (or once it is gone) nothing happens.
    void MonitorPosition();
    bool IsPlaying() const { return _playing; }

private:
    Engine::Handle<Engine::Object> _car;
    bool _playing = false;
};

} // namespace CodeBase::Logic::Track
