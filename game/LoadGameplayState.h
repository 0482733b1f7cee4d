#pragma once

#include <string>
#include <string_view>

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "engine/random/RandomFwd.h"
#include "game/IStartupWait.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Infrastructure::States {

// Shuffles the racer names and loads scene "Gameplay", whose root enters the
// game loop when it starts.
class LoadGameplayState final : public IStateSimple, public IStartupWait {
public:
    // `random` is the game's generator (the racer names draw from it).
    LoadGameplayState(SceneLoader& sceneLoader, Platform::IAdService& adService, Engine::Random& random);

    void Enter() override;
    // Leaves the (never shown) interstitial pacing as it was.
    void Exit() override;

    std::string_view AwaitedCallback() const override { return _awaited; }
    std::string_view Failure() const override { return _failure; }
    // The gameplay scene cannot run (the scene root says why): logged as an
    // error, and start-up ends here instead of waiting for ever.
    void Fail(std::string reason);

private:
    SceneLoader& _sceneLoader;
    Platform::IAdService& _adService;
    Engine::Random& _random;
    std::string_view _awaited;
    std::string _failure;
};

} // namespace CodeBase::Infrastructure::States
