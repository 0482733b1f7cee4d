/*
 * Turns one body record into the meshes, wheel positions and offsets that a model's templates
 * share. The result is returned as const, so instances can refer to the same meshes without
 * copying them.
 */
#include "cars/CarModelParts.h"

#include <algorithm>

#include "cars/CarBodyMeshes.h"
#include "engine/render/Shader.h"

namespace CodeBase::Cars::Core {

CarMaterials CarMaterials::Default()
{
    const auto lit = [](const char* name) {
        return std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Lit"), name);
    };
    // The order must follow the fields of CarMaterials: body, details, tyres, rims.
    return {lit("CarBody"), lit("CarDetails"), lit("CarTyres"), lit("CarRims")};
}

std::shared_ptr<const CarModelParts> CarModelParts::Make(const CarBodyParameters& body, int kitCount,
    const std::vector<Data::SpoilerId>& spoilers, const CarMaterials& materials)
{
    auto parts = std::make_shared<CarModelParts>();
    const CarBodyMeshes meshes(body);
    parts->Body = body.Sanitized();
    parts->Materials = materials;
    parts->Shell = meshes.Shell();
    parts->Details = meshes.Details();
    kitCount = std::max(kitCount, body.IsBike ? 1 : 1);
    for (int kit = 0; kit < kitCount; ++kit) {
        parts->Kits.push_back(meshes.Kit(kit));
        // Pushed together with the kit mesh, so one index serves both lists. With a KitWheelOffset
        // of 0.02, kit 0 gets 0, kit 1 gets 0.02 and kit 2 gets 0.04; a bike's wheels stay where
        // they are.
        parts->KitWheelOffsets.push_back(body.IsBike ? 0.0f : parts->Body.KitWheelOffset * static_cast<float>(kit));
    }
    for (Data::SpoilerId id : spoilers) {
        if (id == Data::SpoilerId::None || id == Data::SpoilerId::Undefined || body.IsBike)
            continue;
        // The catalogue list can name a spoiler twice; the first one wins and keeps its place.
        const bool known = std::any_of(
            parts->Spoilers.begin(), parts->Spoilers.end(), [id](const auto& entry) { return entry.first == id; });
        if (!known)
            parts->Spoilers.emplace_back(id, meshes.Spoiler(id));
    }
    parts->Tyre = meshes.Tyre();
    parts->DefaultRims = meshes.Rims(Data::WheelRimId::Default);
    parts->RimsImpostor = meshes.RimsImpostor();
    parts->Brakes = meshes.Brakes();
    parts->FrontLeftWheel = meshes.FrontLeftWheel();
    parts->RearLeftWheel = meshes.RearLeftWheel();
    parts->RimsOutset = meshes.RimsOutset();
    // For a car these meshes stay null, and the template's car branch does not read them.
    if (body.IsBike) {
        parts->Handlebar = meshes.Handlebar();
        parts->HandlebarPosition = meshes.HandlebarPosition();
        parts->Rider = meshes.Rider();
    }
    return parts;
}

} // namespace CodeBase::Cars::Core
