#pragma once

#include <map>
#include <memory>
#include <vector>

#include "cars/CarBodyParameters.h"
#include "core/SpoilerId.h"
#include "core/WheelRimId.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace CodeBase::Cars::Core {

// The shared materials of car models. The body's is only a placeholder:
// CarPaint gives every model its own copy of the catalogue material.
struct CarMaterials {
    Engine::MaterialPtr Body;
    Engine::MaterialPtr Details;
    Engine::MaterialPtr Tyres;
    Engine::MaterialPtr Rims;

    // Lit materials named "CarBody", "CarDetails", "CarTyres" and "CarRims".
    static CarMaterials Default();
};

// Everything a model's templates instantiate, built once per model when the
// library loads and shared by every instance (meshes are never edited per car).
struct CarModelParts {
    CarBodyParameters Body;
    Engine::MeshPtr Shell;
    Engine::MeshPtr Details;
    std::vector<Engine::MeshPtr> Kits; // index = body id; kit 0 is the stock body
    std::vector<float> KitWheelOffsets; // per kit, metres outward
    std::vector<std::pair<Data::SpoilerId, Engine::MeshPtr>> Spoilers;
    Engine::MeshPtr Tyre;
    Engine::MeshPtr DefaultRims;
    Engine::MeshPtr RimsImpostor;
    Engine::MeshPtr Brakes;
    Engine::Vector3 FrontLeftWheel;
    Engine::Vector3 RearLeftWheel;
    float RimsOutset = 0.0f;
    Engine::MeshPtr Handlebar;
    Engine::Vector3 HandlebarPosition;
    Engine::MeshPtr Rider;
    CarMaterials Materials;

    // kitCount from the model's catalogue entry (at least the stock body);
    // spoilers: every spoiler the model can mount.
    static std::shared_ptr<const CarModelParts> Make(const CarBodyParameters& body, int kitCount,
        const std::vector<Data::SpoilerId>& spoilers, const CarMaterials& materials);
};

} // namespace CodeBase::Cars::Core
