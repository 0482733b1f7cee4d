#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneFwd.h"

namespace Engine {

// An authored tree of objects that World::Instantiate can create. The assets
// facility reads these from JSON (TemplateLibrary); tests and tools may
// implement their own.
class Template {
public:
    virtual ~Template() = default;

    // The resource path the template was read from ("UI/Screen/FailScreen"),
    // used in error messages.
    virtual const std::string& Path() const = 0;

    // Creates the template's objects under parent (nullptr: at the top of the
    // scene) and returns its root objects in order; a template is usually one
    // tree, a scene may hold several. Called only by World::Instantiate and
    // World::LoadScene, which hold every Awake and OnEnable back until Build
    // returns, so Build can create components first and fill in their fields
    // and references afterwards. Build may throw (AssetError); the world then
    // frees whatever it had created.
    virtual std::vector<Object*> Build(World& world, Object* parent) const = 0;
};

} // namespace Engine
