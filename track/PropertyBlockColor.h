#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderFwd.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Logic::Track {

// Marks an object by writing a colour into the "_Color" override of its
// renderers (a passed checkpoint, a passed gate), and takes the mark off again.
// Without renderers given (a gate read from a template file) it marks every
// renderer on its object and below, as found at the first mark.
class PropertyBlockColor : public Engine::Component {
public:
    static constexpr const char* ColorProperty = "_Color";

    void SetColor(const Engine::Color& color) { _color = color; }
    const Engine::Color& Color() const { return _color; }
    void SetRenderers(std::vector<Engine::Renderer*> renderers);

    // Every renderer gets the colour as its override.
    void Apply();
    // The overrides are cleared: the renderers show their material again.
    void ResetColor();
    static void ApplyColorTo(Engine::Renderer& renderer, const Engine::Color& color);

private:
    void FindRenderers();

    Engine::Color _color{0.18f, 0.85f, 0.29f, 1.0f};
    std::vector<Engine::Handle<Engine::Renderer>> _renderers;
    bool _given = false;
};

} // namespace CodeBase::Logic::Track
