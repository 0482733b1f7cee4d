#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// Colours one renderer through its per-renderer override of a shader colour
// property, so that the renderer changes colour without a new material and
// without touching other renderers that share the material.
class MaterialPropertyColor {
public:
    MaterialPropertyColor(std::string property, Engine::Renderer* renderer);

    // Reads the renderer's current overrides, sets the colour under the
    // property and writes them back. Nothing happens once the renderer is gone.
    void Set(const Engine::Color& color);

private:
    std::string _property;
    Engine::Handle<Engine::Renderer> _renderer;
    Engine::MaterialPropertyBlock _block;
};

} // namespace CodeBase::Cars::Core
