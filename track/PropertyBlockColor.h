#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class MeshRenderer;
}

namespace CodeBase::Logic::Track {

// Marks gates and checkpoints as passed: Apply gives every renderer the
// "passed" colour through its per-renderer override, ResetColor gives them
// back the first renderer's material colour. Materials are never changed.
class PropertyBlockColor : public Engine::Component {
public:
    explicit PropertyBlockColor(const Engine::Color& color = Engine::Color(1, 1, 1, 1))
        : _color(color)
    {
    }

    void SetRenderers(const std::vector<Engine::MeshRenderer*>& renderers);
    void Apply();
    void ResetColor();
    static void ApplyColorTo(Engine::MeshRenderer& renderer, const Engine::Color& color);

private:
    std::vector<Engine::MeshRenderer*> Live() const;

    Engine::Color _color;
    std::vector<Engine::Handle<Engine::Component>> _meshRenderers;
};

} // namespace CodeBase::Logic::Track
