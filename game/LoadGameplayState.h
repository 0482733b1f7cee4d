#pragma once

#include <string_view>

#include "core/IState.h"
#include "game/IStartupWait.h"

namespace Engine {
class Random;
}

namespace CodeBase::Platform {
class IAdService;
}

namespace CodeBase::Infrastructure {
class SceneLoader;
}

namespace CodeBase::Infrastructure::States {

class IGameStateMachine;

// Shuffles the racer names and loads scene "Gameplay", whose root enters the
// game loop when it starts.
class LoadGameplayState final : public IStateSimple, public IStartupWait {
public:
    // `random` is the game's generator (the racer names draw from it).
    LoadGameplayState(IGameStateMachine& stateMachine, SceneLoader& sceneLoader, Platform::IAdService& adService,
        Engine::Random& random);

    void Enter() override;
    // Leaves the (never shown) interstitial pacing as it was.
    void Exit() override;

    std::string_view AwaitedCallback() const override { return _awaited; }

private:
    IGameStateMachine& _stateMachine;
    SceneLoader& _sceneLoader;
    Platform::IAdService& _adService;
    Engine::Random& _random;
    std::string_view _awaited;
};

} // namespace CodeBase::Infrastructure::States
