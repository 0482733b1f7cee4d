/*
 * Builds the object trees for wheels and rims out of one shared set of model parts. A wheel nests
 * as wheel, Rotator, Container, Rims, Brakes, so a turn of the rotator carries everything below
 * it. Both templates create their rims through BuildRims, which keeps a mounted set structured
 * like the one a wheel starts with.
 */
#include "cars/CarWheelTemplate.h"

#include "cars/Rims.h"
#include "cars/Wheel.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

namespace {
void AddMesh(Engine::Object& object, const Engine::MeshPtr& mesh, const Engine::MaterialPtr& material)
{
    object.AddComponent<Engine::MeshFilter>(mesh);
    object.AddComponent<Engine::MeshRenderer>(material);
}
} // namespace

// The path is read from _parts, not from the parameter, which has been moved from by then. This
// relies on _parts being declared before _path, and on parts not being null.
CarWheelTemplate::CarWheelTemplate(std::shared_ptr<const CarModelParts> parts, bool front)
    : _parts(std::move(parts))
    , _front(front)
    , _path(std::string("Cars/Wheels/") + std::string(ToString(_parts->Body.Model)) + (front ? "/Front" : "/Rear"))
{
}

std::vector<Engine::Object*> CarWheelTemplate::Build(Engine::World& world, Engine::Object* parent) const
{
    Engine::Object* wheelObject = world.CreateObject(_front ? "WheelFront" : "WheelRear", parent);
    auto& wheel = wheelObject->AddComponent<Wheel>();
    wheel.FrontWheel = _front;
    // The wheel keeps this template as its source, which CarWheels needs to create the opposite
    // side. shared_from_this requires the template to be owned by a shared_ptr already.
    wheel.SetSource(shared_from_this());

    Engine::Object* rotator = world.CreateObject("Rotator", wheelObject);
    AddMesh(*rotator, _parts->Tyre, _parts->Materials.Tyres);
    Engine::Object* container = world.CreateObject("Container", rotator);
    // The outset belongs to the container, so BuildRims can leave the rims without a position of
    // their own.
    container->GetTransform().SetLocalPosition({_parts->RimsOutset, 0.0f, 0.0f});
    Engine::Object* rims
        = CarRimsTemplate::BuildRims(world, container, *_parts, Data::WheelRimId::Default, _parts->DefaultRims);
    wheel.SetParts(rotator, container, rims->GetComponent<Rims>());
    return {wheelObject};
}

CarRimsTemplate::CarRimsTemplate(std::shared_ptr<const CarModelParts> parts, Data::WheelRimId id, Engine::MeshPtr mesh)
    : _parts(std::move(parts))
    , _id(id)
    , _mesh(std::move(mesh))
    , _path(std::string("Cars/Rims/") + std::string(ToString(_parts->Body.Model)) + "/" + std::string(ToString(id)))
{
}

std::vector<Engine::Object*> CarRimsTemplate::Build(Engine::World& world, Engine::Object* parent) const
{
    return {BuildRims(world, parent, *_parts, _id, _mesh)};
}

// Only the id and the mesh vary between sets; impostor, brakes and materials come from the model's
// parts. The caller has to pass a mesh that matches the id.
Engine::Object* CarRimsTemplate::BuildRims(Engine::World& world, Engine::Object* parent, const CarModelParts& parts,
    Data::WheelRimId id, const Engine::MeshPtr& mesh)
{
    Engine::Object* rimsObject = world.CreateObject("Rims", parent);
    auto& rims = rimsObject->AddComponent<Rims>();
    rims.Id = id;
    // The impostor is only handed over here; the object is still drawn with the full mesh added
    // below.
    rims.SetImpostorMesh(parts.RimsImpostor);
    AddMesh(*rimsObject, mesh, parts.Materials.Rims);
    Engine::Object* brakes = world.CreateObject("Brakes", rimsObject);
    AddMesh(*brakes, parts.Brakes, parts.Materials.Details);
    rims.SetBrakes(brakes);
    return rimsObject;
}

} // namespace CodeBase::Cars::Core
