/*
 * Paints a car through one shared material: Construct makes the copy and hands it to every
 * renderer, so SetColor can recolour the whole car by changing that copy. Roots gives both
 * painting and baking the same set of objects.
 */
#include "cars/CarPaint.h"

#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

// The list is built afresh on each call, own object first; parts whose handle no longer resolves
// are left out.
std::vector<Engine::Object*> CarPaint::Roots() const
{
    std::vector<Engine::Object*> roots{GetObject()};
    for (const auto& part : _additionalParts) {
        if (Engine::Object* object = part.Get())
            roots.push_back(object);
    }
    return roots;
}

void CarPaint::Construct(const Engine::MaterialPtr& carMaterial, Engine::TexturePtr texture)
{
    if (!carMaterial) {
        Engine::Log::Error("Car", "CarPaint: no car material; the model keeps its materials");
        return;
    }
    _paintMaterial = std::make_shared<Engine::Material>(*carMaterial);
    _paintMaterial->SetMainTexture(std::move(texture));
    for (Engine::Object* root : Roots()) {
        for (auto* renderer : root->GetComponentsInChildren<Engine::MeshRenderer>(true))
            renderer->SetSharedMaterial(_paintMaterial);
    }
}

void CarPaint::SetColor(const StaticData::CarColor& color)
{
    // A colour set before Construct is dropped, not remembered for later.
    if (!_paintMaterial)
        return;
    _paintMaterial->SetMainColor(color.ColorValue);
    if (_resolveTexture && !color.ColorTexture.empty()) {
        if (Engine::TexturePtr texture = _resolveTexture(color.ColorTexture))
            _paintMaterial->SetMainTexture(std::move(texture));
    }
}

void CarPaint::BakeModel()
{
    for (Engine::Object* root : Roots())
        Engine::StaticBatching::Combine(*root);
}

} // namespace CodeBase::Cars::Core
