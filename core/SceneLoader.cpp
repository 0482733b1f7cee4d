/*
 * Switches the game to another scene through a coroutine that polls the load once a frame. A
 * request for the active scene skips the coroutine and calls back before Load returns.
 */
#include "core/SceneLoader.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace CodeBase::Infrastructure {

namespace {

Engine::Routine LoadScene(Engine::World* world, std::string sceneName, std::function<void()> onLoaded)
{
    // The routine owns the operation across frames. The callback takes a plain pointer, as an
    // owning one held by the operation's own event would form a cycle.
    std::shared_ptr<Engine::SceneLoadOperation> operation = world->LoadSceneAsync(sceneName);
    // Said when the scene is in place, before its objects start.
    Engine::Subscription announce = operation->Completed.Subscribe([operation = operation.get(), sceneName] {
        if (operation->Succeeded())
            Engine::Log::Info(SceneLoader::TraceTag, "scene: " + sceneName);
    });
    while (!operation->IsDone())
        co_await Engine::WaitForFrame();
    if (!operation->Succeeded()) {
        Engine::Log::Error("Scene", "Scene \"" + sceneName + "\" could not be loaded; the game stays where it is");
        co_return;
    }
    if (onLoaded)
        onLoaded();
}

} // namespace

SceneLoader::SceneLoader(ICoroutineRunner& runner, Engine::World& world)
    : _runner(runner)
    , _world(world)
{
}

void SceneLoader::Load(std::string_view sceneName, std::function<void()> onLoaded)
{
    if (_world.ActiveSceneName() == sceneName) {
        if (onLoaded)
            onLoaded();
        return;
    }
    // The name is copied because the routine outlives the caller's view.
    _runner.StartCoroutine(LoadScene(&_world, std::string(sceneName), std::move(onLoaded)));
}

} // namespace CodeBase::Infrastructure
