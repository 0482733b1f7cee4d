#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/render/Material.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/SeaPortEnvironment.h"
#include "track/WaterSplash.h"

namespace CodeBase::Logic::Track {

// One splash per car of the race, rebuilt 0.1 s of game time after every
// initialisation of the Port scenery (cars that join later get none until
// the next), each following its car every frame.
class WaterSplashSystem : public Engine::Component {
public:
    static constexpr float RebuildDelay = 0.1f; // seconds of game time

    explicit WaterSplashSystem(SeaPortEnvironment* environment, Engine::MaterialPtr spray = nullptr);

    void Cleanup();
    bool IsInitialized() const { return _initialized; }
    std::vector<WaterSplash*> Splashes() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnInitialized();
    void Rebuild();
    void DestroySplashes();
    WaterSplash& MakeSplash();

    Engine::Handle<SeaPortEnvironment> _environment;
    Engine::MaterialPtr _spray;
    std::vector<Engine::Handle<WaterSplash>> _splashes;
    bool _initialized = false;
    Engine::Subscription _subscription;
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::Logic::Track
