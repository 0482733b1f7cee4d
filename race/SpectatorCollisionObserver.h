#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace CodeBase::Race {

// A spectator's body: the first contact hard enough (a total impulse of at
// least CollisionThreshold), from anything but the road, raises Collided
// once; the observer then disarms (a spectator is hit once).
class SpectatorCollisionObserver final : public Engine::Component {
public:
    static constexpr float CollisionThreshold = 0.0075f; // newton-seconds
    static constexpr const char* RoadTag = "road";

    Engine::Event<> Collided;
    bool IsArmed() const { return _armed; }

    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    bool _armed = true;
};

} // namespace CodeBase::Race
