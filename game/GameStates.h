#pragma once

#include <memory>

#include "core/CoreFwd.h"
#include "game/GameFwd.h"

namespace CodeBase::Infrastructure::States {

// Fills the game's state machine: first BootstrapState, whose construction
// composes and registers every service, then every other state with its
// services fetched from the container, in the game's fixed order.
class GameStates {
public:
    static void Build(const std::shared_ptr<GameStateMachine>& machine, ICoroutineRunner& runner,
        SceneLoader& sceneLoader, Services::AllServices& services, GamePlatform& platform);
};

} // namespace CodeBase::Infrastructure::States
