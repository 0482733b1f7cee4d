/*
 * Assembles a model's object tree from its shared parts and connects the components that need each
 * other. The body branch comes first, then details, then either a car's two left wheels or a
 * bike's wheels, handlebar and rider. Components are created before they are linked, so each
 * SetParts call comes after the objects it receives. Meshes and materials are shared between
 * instances, while objects and components are new on each Build.
 */
#include "cars/CarModelTemplate.h"

#include <vector>

#include "cars/BikeRider.h"
#include "cars/BikeSteering.h"
#include "cars/BikeWheels.h"
#include "cars/CarBody.h"
#include "cars/CarBodyKit.h"
#include "cars/CarPaint.h"
#include "cars/CarSpoiler.h"
#include "cars/CarWheels.h"
#include "cars/Wheel.h"
#include "cars/WheelColliders.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

using Engine::Object;

namespace {
// Adds nothing for a null or empty mesh. The object itself still exists, so the tree keeps its
// shape and lookups by name still find it.
void AddMesh(Object& object, const Engine::MeshPtr& mesh, const Engine::MaterialPtr& material)
{
    if (!mesh || mesh->TriangleCount() == 0)
        return;
    object.AddComponent<Engine::MeshFilter>(mesh);
    object.AddComponent<Engine::MeshRenderer>(material);
}
} // namespace

// The members are initialised in the order they are declared, _parts first. The wheel templates
// and the path read _parts, so moving it below them would break this constructor.
CarModelTemplate::CarModelTemplate(std::shared_ptr<const CarModelParts> parts)
    : _parts(std::move(parts))
    , _frontWheel(std::make_shared<CarWheelTemplate>(_parts, true))
    , _rearWheel(std::make_shared<CarWheelTemplate>(_parts, false))
    , _path(std::string(PathPrefix) + std::string(ToString(_parts->Body.Model)))
{
}

std::vector<Object*> CarModelTemplate::Build(Engine::World& world, Object* parent) const
{
    const CarModelParts& parts = *_parts;
    const CarMaterials& materials = parts.Materials;
    Object* root = world.CreateObject(std::string(ToString(parts.Body.Model)), parent);

    // The painted body with its kits and spoilers.
    Object* bodyObject = world.CreateObject("Body", root);
    auto& paint = bodyObject->AddComponent<CarPaint>();
    auto& body = bodyObject->AddComponent<CarBody>();
    AddMesh(*world.CreateObject("Shell", bodyObject), parts.Shell, materials.Body);
    Object* kitsRoot = world.CreateObject("BodyKits", bodyObject);
    std::vector<CarBodyKit*> kits;
    for (std::size_t i = 0; i < parts.Kits.size(); ++i) {
        Object* kitObject = world.CreateObject("Kit" + std::to_string(i), kitsRoot);
        auto& kit = kitObject->AddComponent<CarBodyKit>();
        // Both axles get the same offset; kit i reads entry i because the two lists are filled in
        // step.
        kit.FrontWheelOffset = kit.RearWheelOffset = parts.KitWheelOffsets[i];
        AddMesh(*kitObject, parts.Kits[i], materials.Body);
        // Only the stock kit starts visible, so an instance looks complete before a kit is chosen.
        // Spoilers all start hidden, since having none is a valid choice.
        kitObject->SetActive(i == 0);
        kits.push_back(&kit);
    }
    Object* spoilersRoot = world.CreateObject("Spoilers", bodyObject);
    std::vector<CarSpoiler*> spoilers;
    for (const auto& [id, mesh] : parts.Spoilers) {
        Object* spoilerObject = world.CreateObject("Spoiler" + std::to_string(static_cast<int>(id)), spoilersRoot);
        auto& spoiler = spoilerObject->AddComponent<CarSpoiler>();
        spoiler.Id = id;
        AddMesh(*spoilerObject, mesh, materials.Body);
        spoilerObject->SetActive(false);
        spoilers.push_back(&spoiler);
    }

    AddMesh(*world.CreateObject("Details", root), parts.Details, materials.Details);

    // The wheel set.
    Object* wheelsObject = world.CreateObject("Wheels", root);
    // Stays null for a bike and is handed to CarBody that way, so a bike's body has no CarWheels
    // to work with.
    CarWheels* carWheels = nullptr;
    if (!parts.Body.IsBike) {
        carWheels = &wheelsObject->AddComponent<CarWheels>();
        Object* frontAxle = world.CreateObject("FrontAxle", wheelsObject);
        Object* rearAxle = world.CreateObject("RearAxle", wheelsObject);
        Object* front = _frontWheel->Build(world, frontAxle).front();
        Object* rear = _rearWheel->Build(world, rearAxle).front();
        // The position goes on the wheel, not on its axle object. Only the left wheels are placed
        // here.
        front->GetTransform().SetLocalPosition(parts.FrontLeftWheel);
        rear->GetTransform().SetLocalPosition(parts.RearLeftWheel);
        auto& colliders = world.CreateObject("WheelColliders", wheelsObject)->AddComponent<WheelColliders>();
        // The link runs both ways: the colliders know their wheel set, and SetParts below gives
        // the wheel set its colliders.
        colliders.SetWheels(carWheels);
        carWheels->SetParts(front->GetComponent<Wheel>(), rear->GetComponent<Wheel>(), &colliders);
    } else {
        auto& bikeWheels = wheelsObject->AddComponent<BikeWheels>();
        Object* wheels[2] = {nullptr, nullptr};
        const Engine::Vector3 positions[2] = {parts.FrontLeftWheel, parts.RearLeftWheel};
        const char* names[2] = {"FrontWheel", "RearWheel"};
        // Index 0 is the front wheel and 1 the rear in all three arrays, and SetParts below relies
        // on that order. Both wheels use the same tyre and hub meshes and differ only in name and
        // position.
        for (int i = 0; i < 2; ++i) {
            wheels[i] = world.CreateObject(names[i], wheelsObject);
            wheels[i]->GetTransform().SetLocalPosition(positions[i]);
            AddMesh(*world.CreateObject("Tyre", wheels[i]), parts.Tyre, materials.Tyres);
            AddMesh(*world.CreateObject("Hub", wheels[i]), parts.DefaultRims, materials.Rims);
        }
        auto& colliders = world.CreateObject("WheelColliders", wheelsObject)->AddComponent<WheelColliders>();
        colliders.SetWheels(&bikeWheels);

        Object* handlebar = world.CreateObject("Handlebar", root);
        handlebar->GetTransform().SetLocalPosition(parts.HandlebarPosition);
        auto& steering = handlebar->AddComponent<BikeSteering>();
        // The mesh sits on a child, so the steering component can be given the bar as its
        // container while the handlebar object keeps its mounting position.
        Object* bar = world.CreateObject("Bar", handlebar);
        AddMesh(*bar, parts.Handlebar, materials.Details);
        steering.SetContainer(bar);
        // Has to wait until the steering exists, which is why it comes after the handlebar and not
        // next to the colliders.
        bikeWheels.SetParts(wheels[0], wheels[1], &colliders, &steering);

        Object* rider = world.CreateObject("Rider", root);
        rider->AddComponent<BikeRider>();
        AddMesh(*rider, parts.Rider, materials.Details);
    }

    // Comes last because it needs the finished kit and spoiler lists and the wheel set. The kit
    // pointers are in body id order.
    body.SetParts(carWheels, &paint, kits, spoilers, parts.Body.UniqueModel);
    return {root};
}

} // namespace CodeBase::Cars::Core
