#pragma once

#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/ILocationEnvironment.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// The Port's scenery: the sea, ships at their berths, islands and clouds.
// Initialize moves it to (0, 0, 300), keeps the race's cars and raises
// Initialized (the splash system rebuilds its splashes from it); Cleanup
// removes the splashes.
class SeaPortEnvironment : public Engine::Component, public ILocationEnvironment {
public:
    static constexpr Engine::Vector3 Placement{0.0f, 0.0f, 300.0f};

    void SetSplashes(WaterSplashSystem* splashes);
    // The colour the main camera clears to while the Port is shown.
    void SetSkyColor(const Engine::Color& sky) { _sky = sky; }

    void Initialize(const RaceTrack& track, int level, const EnvironmentCars& cars) override;
    void Cleanup() override;
    Engine::Object* EnvironmentObject() override { return GetObject(); }

    const EnvironmentCars& Cars() const { return _cars; }
    Engine::Event<> Initialized;

private:
    Engine::Handle<Engine::Object> _splashes; // the object of the WaterSplashSystem
    EnvironmentCars _cars;
    Engine::Color _sky{0.62f, 0.85f, 0.96f, 1.0f};
};

} // namespace CodeBase::Logic::Track
