/*
 * Puts a car together in code: first the scene object with tag, layer and colliders, then the
 * rigidbody, the fever meter and the caller's companions, and the CarController last. That order
 * matters, because the controller looks for its neighbours as it wakes.
 */
#include "cars/CarObjectBuilder.h"

#include "cars/CarController.h"
#include "cars/CarSimulation.h"
#include "cars/FeverModeController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "cars/WheelColliders.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

CarController& CarObjectBuilder::Build(Engine::World& world, Engine::Object* parent, const CarObjectOptions& options)
{
    Engine::Object* car = world.CreateObject(options.Name, parent);
    car->SetTag(std::string(CarController::CarTag));
    car->SetLayer(options.Layer);
    car->AddComponent<Engine::BoxCollider>(options.BodySize, options.BodyCenter);
    if (options.PlaceholderWheels) {
        // Wheel centres sit at 0.35, the sphere radius, so the spheres touch height 0 while the
        // body box ends at 0.6 - 0.3 = 0.3 and stays clear of the road.
        const Engine::Vector3 wheels[]
            = {{-0.8f, 0.35f, 1.35f}, {0.8f, 0.35f, 1.35f}, {-0.8f, 0.35f, -1.35f}, {0.8f, 0.35f, -1.35f}};
        int index = 0;
        for (const Engine::Vector3& at : wheels) {
            Engine::Object* wheel = world.CreateObject("WheelCollider" + std::to_string(index++), car);
            wheel->GetTransform().SetLocalPosition(at);
            wheel->AddComponent<Engine::SphereCollider>(0.35f).SetFriction(WheelColliders::WheelFriction);
        }
    }
    auto& body = car->AddComponent<Engine::Rigidbody>();
    body.SetMass(CarSimulation::DefaultMass);
    body.SetSleepingAllowed(false);
    // Physics does not move the car until something clears this flag.
    body.SetIsKinematic(true);
    car->AddComponent<FeverModeController>();
    if (options.Companions)
        options.Companions(*car);
    auto& controller = car->AddComponent<CarController>();
    controller.RoadLayer = options.RoadLayer;
    controller.IsPlayer = options.IsPlayer;
    return controller;
}

} // namespace CodeBase::Cars::Core
