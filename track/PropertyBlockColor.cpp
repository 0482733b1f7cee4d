/*
 * Tints renderers through per-renderer property overrides, leaving their materials untouched.
 * Apply and ResetColor both settle the renderer list first through FindRenderers, which searches
 * at most once.
 */
#include "track/PropertyBlockColor.h"

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace CodeBase::Logic::Track {

void PropertyBlockColor::SetRenderers(std::vector<Engine::Renderer*> renderers)
{
    _renderers.clear();
    for (Engine::Renderer* renderer : renderers)
        _renderers.push_back(Engine::MakeHandle(renderer));
    // Also set for an empty list, which therefore marks nothing instead of starting a search.
    _given = true;
}

void PropertyBlockColor::FindRenderers()
{
    if (_given)
        return;
    SetRenderers(GetObject()->GetComponentsInChildren<Engine::Renderer>(true));
}

void PropertyBlockColor::Apply()
{
    FindRenderers();
    for (const auto& handle : _renderers) {
        if (Engine::Renderer* renderer = handle.Get())
            ApplyColorTo(*renderer, _color);
    }
}

void PropertyBlockColor::ResetColor()
{
    FindRenderers();
    for (const auto& handle : _renderers) {
        if (Engine::Renderer* renderer = handle.Get())
            renderer->SetPropertyBlock(Engine::MaterialPropertyBlock{});
    }
}

void PropertyBlockColor::ApplyColorTo(Engine::Renderer& renderer, const Engine::Color& color)
{
    Engine::MaterialPropertyBlock block;
    // The current block is read first so that overrides other than the colour are written back
    // with it.
    renderer.GetPropertyBlock(block);
    block.SetColor(ColorProperty, color);
    renderer.SetPropertyBlock(block);
}

} // namespace CodeBase::Logic::Track
