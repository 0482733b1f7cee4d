/*
 * Turns a model's static data and a car's chosen looks into a live object tree. Both build paths
 * find a template, instantiate it and then set up paint, body and wheels, skipping any part the
 * model lacks. The race path ties wheels and effects to a car, while the display path hides the
 * effects and riders and switches the wheels component off. Without a template, both log an error
 * and return null, so callers must check the result.
 */
#include "cars/CarModelBuilder.h"

#include "cars/CarFx.h"

#include "cars/CarBody.h"
#include "cars/CarController.h"
#include "cars/CarModelLibrary.h"
#include "cars/CarPaint.h"
#include "cars/IBikeRider.h"
#include "cars/ICarColorProvider.h"
#include "cars/VehicleWheels.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

namespace {
constexpr std::string_view LogTag = "Car Models";
}

// Both references are kept as plain pointers, so the library and the colour provider must outlive
// the builder.
CarModelBuilder::CarModelBuilder(CarModelLibrary& library, ICarColorProvider& colors)
    : _library(&library)
    , _colors(&colors)
{
}

// Writes into the caller's data and touches only unset ids, so calling it again changes nothing.
// The build methods do not call it; they take the ids as given.
void CarModelBuilder::FillDefaults(Data::CarData& carData, const StaticData::CarModelData& model)
{
    if (carData.ColorId == Data::CarColorId::Non)
        carData.ColorId = model.DefaultColorId;
    if (carData.SpoilerId == Data::SpoilerId::Undefined)
        carData.SpoilerId = model.Spoilers.DefaultSpoiler;
}

StaticData::CarColor CarModelBuilder::ColorOf(const Data::CarData& carData) const
{
    // Only the custom colour uses ColorIndex; otherwise the id alone decides.
    return carData.ColorId == Data::CarColorId::Custom ? _colors->GetCustomColor(carData.ColorIndex)
                                                       : _colors->GetDefaultColor(carData.ColorId);
}

Engine::MaterialPtr CarModelBuilder::Material(const std::string& path) const
{
    // An empty path, an unset resolver or a failed lookup all end in the library's body material.
    // Texture has no such fallback and returns null.
    Engine::MaterialPtr material = _materials && !path.empty() ? _materials(path) : nullptr;
    return material ? material : _library->Materials().Body;
}

Engine::TexturePtr CarModelBuilder::Texture(const std::string& path) const
{
    return _textures && !path.empty() ? _textures(path) : nullptr;
}

Engine::Object* CarModelBuilder::BuildRaceModel(
    CarController& car, const StaticData::CarModelData& model, const Data::CarData& carData)
{
    const auto modelTemplate = _library->TemplateAt(model.Prefab);
    // The model's own prefab path wins; the lookup by model id is the fallback.
    const auto source = modelTemplate ? modelTemplate : _library->ModelTemplate(model.CarModel);
    if (!source) {
        Engine::Log::Error(LogTag, "no car model template for " + std::string(ToString(model.CarModel)));
        return nullptr;
    }
    Engine::Object* instance = car.GetWorld().Instantiate(*source, car.GetObject());
    const StaticData::CarColor color = ColorOf(carData);
    if (auto* paint = instance->GetComponentInChildren<CarPaint>(true)) {
        paint->SetTextureResolver(_textures);
        paint->Construct(Material(model.CarMaterial), Texture(model.DefaultTexture));
    }
    if (auto* body = instance->GetComponentInChildren<CarBody>(true)) {
        body->Setup(carData, color);
        body->RemoveUnusedParts();
    }
    // Baking waits until the body is set up and its unused parts are removed. The paint is looked
    // up afresh because that step changes the model in between.
    if (auto* paint = instance->GetComponentInChildren<CarPaint>(true))
        paint->BakeModel();
    if (auto* wheels = instance->GetComponentInChildren<VehicleWheels>(true)) {
        // Must stay ahead of the effects' Construct below, which reads the wheel positions to
        // place emitters and trails.
        wheels->Construct(car);
        if (model.DefaultRims != Data::WheelRimId::None)
            wheels->SetRimsColor(_colors->GetRimsColor(carData.RimColorIndex));
    }
    // A template may bring its own effects; if not, they are built in code. Either way they are
    // bound to the car here.
    CarFx* fx = instance->GetComponentInChildren<CarFx>(true);
    (fx ? *fx : CarFx::CreateIn(*instance)).Construct(car);
    return instance;
}

Engine::Object* CarModelBuilder::BuildDisplayModel(Engine::Object* parent, const StaticData::CarModelData& model,
    const Data::CarData& carData, const Engine::MaterialPtr& showroomMaterial)
{
    const auto modelTemplate = _library->TemplateAt(model.Prefab);
    const auto source = modelTemplate ? modelTemplate : _library->ModelTemplate(model.CarModel);
    // A null parent also ends here, since the world to build in is taken from it.
    if (!source || !parent) {
        Engine::Log::Error(LogTag, "no car model template for " + std::string(ToString(model.CarModel)));
        return nullptr;
    }
    Engine::Object* instance = parent->GetWorld().Instantiate(*source, parent);
    instance->GetTransform().SetLocalPosition(Engine::Vector3::Zero());
    const StaticData::CarColor color = ColorOf(carData);
    if (auto* paint = instance->GetComponentInChildren<CarPaint>(true)) {
        paint->SetTextureResolver(_textures);
        // A showroom material replaces the model's own; null keeps the usual lookup.
        paint->Construct(
            showroomMaterial ? showroomMaterial : Material(model.CarMaterial), Texture(model.DefaultTexture));
        paint->BakeModel();
    }
    if (auto* fx = instance->GetComponentInChildren<CarFx>(true))
        fx->Hide();
    for (auto* rider : instance->GetComponentsInChildren<IBikeRider>(true))
        rider->Hide();
    if (auto* wheels = instance->GetComponentInChildren<VehicleWheels>(true)) {
        // There is no car to pass to Construct, so the wheels are only set up and then disabled.
        wheels->Setup();
        wheels->SetEnabled(false);
        // Default stands for the model's own rims. If the result is None, both the colouring and
        // the swap are skipped.
        const Data::WheelRimId rims = carData.RimId == Data::WheelRimId::Default ? model.DefaultRims : carData.RimId;
        if (rims != Data::WheelRimId::None) {
            wheels->SetRimsColor(_colors->GetRimsColor(carData.RimColorIndex));
            // If the library has no such rims, the model keeps the ones it has, with the colour
            // already applied.
            if (const auto rimsTemplate = _library->RimsTemplate(model.CarModel, rims))
                wheels->SetRims(*rimsTemplate);
        }
    }
    if (auto* body = instance->GetComponentInChildren<CarBody>(true))
        body->Setup(carData, color);
    return instance;
}

} // namespace CodeBase::Cars::Core
