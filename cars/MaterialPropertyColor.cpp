/*
 * Recolours one renderer by a read, change and write of its property block, through a handle
 * looked up again on each call.
 */
#include "cars/MaterialPropertyColor.h"

namespace CodeBase::Cars::Core {

MaterialPropertyColor::MaterialPropertyColor(std::string property, Engine::Renderer* renderer)
    : _property(std::move(property))
    , _renderer(Engine::MakeHandle(renderer))
{
}

void MaterialPropertyColor::Set(const Engine::Color& color)
{
    Engine::Renderer* renderer = _renderer.Get();
    if (!renderer)
        return;
    // Fetched first, so overrides of other properties go back with the colour.
    renderer->GetPropertyBlock(_block);
    _block.SetColor(_property, color);
    renderer->SetPropertyBlock(_block);
}

} // namespace CodeBase::Cars::Core
