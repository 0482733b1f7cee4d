#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/ICoroutineRunner.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Infrastructure {

// The game's scene names.
struct ScenePath {
    static constexpr std::string_view Initial = "Initial";
    static constexpr std::string_view Gameplay = "Gameplay";
};

// Loads a scene by name and calls back once it is the active scene.
class SceneLoader {
public:
    // Log tag of the scene-load lines ("scene: Gameplay"); --trace prints them.
    static constexpr std::string_view TraceTag = "Flow";

    // The loading routines run on `runner`; both must outlive the loader.
    SceneLoader(ICoroutineRunner& runner, Engine::World& world);

    // When `sceneName` (exact, case-sensitive) is already the active scene,
    // calls onLoaded at once and loads nothing. Otherwise starts loading it
    // asynchronously (replacing the loaded scenes) and calls onLoaded (may be
    // empty) in the first frame that finds the load done. A scene that cannot
    // be loaded is logged and onLoaded is not called: the game stays where it
    // is rather than carrying on as if the scene were there.
    void Load(std::string_view sceneName, std::function<void()> onLoaded);

private:
    ICoroutineRunner& _runner;
    Engine::World& _world;
};

} // namespace CodeBase::Infrastructure
