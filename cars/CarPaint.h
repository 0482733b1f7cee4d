#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/CarColor.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// Gives every mesh of a model's body one private copy of the car material,
// so that painting one car never changes another, and later merges the
// body's meshes for drawing.
class CarPaint : public Engine::Component {
public:
    using TextureResolver = std::function<Engine::TexturePtr(const std::string& resourcePath)>;

    // --- authored ----------------------------------------------------------------
    // Parts outside the body's hierarchy that take the same paint.
    void AddAdditionalPart(Engine::Object* part) { _additionalParts.push_back(Engine::MakeHandle(part)); }
    // Turns a colour's texture path into a texture; without one (or when it
    // finds nothing) SetColor keeps the current texture.
    void SetTextureResolver(TextureResolver resolver) { _resolveTexture = std::move(resolver); }

    // A copy of carMaterial with `texture` as main texture, assigned to every
    // mesh renderer below this object and below each additional part
    // (inactive ones included). A null material is logged and ignored.
    void Construct(const Engine::MaterialPtr& carMaterial, Engine::TexturePtr texture);
    void SetColor(const StaticData::CarColor& color);
    // Static batches of the meshes below this object, then below each
    // additional part.
    void BakeModel();

    const Engine::MaterialPtr& PaintMaterial() const { return _paintMaterial; }

private:
    std::vector<Engine::Object*> Roots() const;

    std::vector<Engine::Handle<Engine::Object>> _additionalParts;
    Engine::MaterialPtr _paintMaterial;
    TextureResolver _resolveTexture;
};

} // namespace CodeBase::Cars::Core
