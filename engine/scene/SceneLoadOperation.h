#pragma once

#include <string>

#include "engine/base/Event.h"

namespace Engine {

// The progress of World::LoadSceneAsync. Poll IsDone() once per frame (or
// subscribe to Completed); the load happens at the start of a later frame.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName)
        : _sceneName(std::move(sceneName))
    {
    }

    const std::string& SceneName() const { return _sceneName; }
    // True once the load was attempted, whether or not it worked.
    bool IsDone() const { return _done; }
    // True when the scene was found and instantiated.
    bool Succeeded() const { return _succeeded; }
    // 0 until done, then 1.
    float Progress() const { return _done ? 1.0f : 0.0f; }

    // Raised once, when the operation completes.
    Event<> Completed;

    // For the world.
    void Finish(bool succeeded)
    {
        _done = true;
        _succeeded = succeeded;
        Completed.Invoke();
    }

private:
    std::string _sceneName;
    bool _done = false;
    bool _succeeded = false;
};

} // namespace Engine
