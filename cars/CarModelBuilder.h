#pragma once

#include <functional>
#include <string>

#include "cars/CarsFwd.h"
#include "core/CarColor.h"
#include "core/CarData.h"
#include "core/CarModelData.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Cars::Core {

// Builds a model's visible car in the two orders the game needs:
//
// Race model (under the car): paint with the catalogue material and the
// model's default texture, set the body up (paint, kit, spoiler), remove the
// parts not chosen, bake the paint, then build the wheels for the car and,
// unless the model has no rims, colour them from the car's rim colour index,
// and construct the model's effects (CarFx, made when the model has none).
// The kit thus moves only the two authored wheels; the mirrored right wheels
// take the offset with them.
//
// Display model (garage, icons): paint with the showroom material and bake
// first, hide the effects and the rider, build the four-wheel list with the wheel component
// off, mount and colour the chosen rims, then set the body up, so the kit
// moves all four wheels and every kit and spoiler stays available.
//
// Materials and textures are named by resource path in the catalogue; the
// resolvers turn them into assets (the library's plain materials and no
// texture when there are none).
class CarModelBuilder {
public:
    using MaterialResolver = std::function<Engine::MaterialPtr(const std::string& path)>;
    using TextureResolver = std::function<Engine::TexturePtr(const std::string& path)>;

    // Both must outlive the builder.
    CarModelBuilder(CarModelLibrary& library, ICarColorProvider& colors);

    void SetMaterialResolver(MaterialResolver resolver) { _materials = std::move(resolver); }
    void SetTextureResolver(TextureResolver resolver) { _textures = std::move(resolver); }

    // A colour of Non becomes the model's default colour, an Undefined
    // spoiler the model's default spoiler; the record is changed in place.
    static void FillDefaults(Data::CarData& carData, const StaticData::CarModelData& model);
    // The custom palette's colour for Custom, else the default colour of the id.
    StaticData::CarColor ColorOf(const Data::CarData& carData) const;

    // Null (logged) when the library has no such model.
    Engine::Object* BuildRaceModel(
        CarController& car, const StaticData::CarModelData& model, const Data::CarData& carData);
    Engine::Object* BuildDisplayModel(Engine::Object* parent, const StaticData::CarModelData& model,
        const Data::CarData& carData, const Engine::MaterialPtr& showroomMaterial = nullptr);

private:
    Engine::MaterialPtr Material(const std::string& path) const;
    Engine::TexturePtr Texture(const std::string& path) const;

    CarModelLibrary* _library;
    ICarColorProvider* _colors;
    MaterialResolver _materials;
    TextureResolver _textures;
};

} // namespace CodeBase::Cars::Core
