#include "track/PropertyBlockColor.h"

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

namespace CodeBase::Logic::Track {

void PropertyBlockColor::SetRenderers(const std::vector<Engine::MeshRenderer*>& renderers)
{
    _meshRenderers.clear();
    for (Engine::MeshRenderer* renderer : renderers)
        _meshRenderers.push_back(Engine::MakeHandle<Engine::Component>(renderer));
}

std::vector<Engine::MeshRenderer*> PropertyBlockColor::Live() const
{
    std::vector<Engine::MeshRenderer*> live;
    for (const auto& handle : _meshRenderers) {
        if (auto* renderer = dynamic_cast<Engine::MeshRenderer*>(handle.Get()))
            live.push_back(renderer);
    }
    return live;
}

void PropertyBlockColor::ApplyColorTo(Engine::MeshRenderer& renderer, const Engine::Color& color)
{
    Engine::MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    block.SetColor(Engine::Material::MainColorId(), color);
    renderer.SetPropertyBlock(block);
}

void PropertyBlockColor::Apply()
{
    for (Engine::MeshRenderer* renderer : Live())
        ApplyColorTo(*renderer, _color);
}

void PropertyBlockColor::ResetColor()
{
    const std::vector<Engine::MeshRenderer*> renderers = Live();
    if (renderers.empty())
        return;
    const Engine::MaterialPtr material = renderers.front()->SharedMaterial();
    const Engine::Color original = material ? material->GetMainColor() : Engine::Color(1, 1, 1, 1);
    for (Engine::MeshRenderer* renderer : renderers)
        ApplyColorTo(*renderer, original);
}

} // namespace CodeBase::Logic::Track
