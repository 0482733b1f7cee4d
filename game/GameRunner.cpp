/*
 * Loads the Initial scene when the world holds no start-up object, and otherwise does nothing.
 */
#include "game/GameRunner.h"

#include "core/SceneLoader.h"
#include "engine/scene/World.h"
#include "game/GameBootstrapper.h"

namespace CodeBase::Infrastructure {

void GameRunner::Awake()
{
    if (GetWorld().FindObjectOfType<GameBootstrapper>(true))
        return;
    GetWorld().LoadScene(ScenePath::Initial);
}

} // namespace CodeBase::Infrastructure
