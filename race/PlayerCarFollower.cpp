/*
 * Copies the target car's pose onto two anchor nodes. SetTarget only stores the car; Sync does the
 * moving, and is reached from the physics step, from the world's initialized event and from direct
 * callers. The event subscription lasts from enable to disable, so the world handle must be set
 * before the component is enabled to get that first placement.
 */
#include "race/PlayerCarFollower.h"

#include "cars/CarController.h"
#include "engine/math/Quaternion.h"
#include "race/WorldManager.h"

namespace CodeBase::Race {

void PlayerCarFollower::SetTarget(Cars::Core::CarController* car)
{
    _targetCar = Engine::MakeHandle(car);
}

void PlayerCarFollower::OnEnable()
{
    if (WorldManager* world = _world.Get())
        _worldInitialized = world->WorldInitialized.Subscribe([this] { Sync(); });
}

void PlayerCarFollower::OnDisable()
{
    _worldInitialized.Reset();
}

void PlayerCarFollower::FixedUpdate()
{
    Sync();
}

void PlayerCarFollower::Sync()
{
    Cars::Core::CarController* car = _targetCar.Get();
    if (!car)
        return;
    const Engine::Transform& body = car->GetTransform();
    if (Engine::Object* origin = _origin.Get())
        origin->GetTransform().SetPositionAndRotation(body.Position(), body.Rotation());
    if (Engine::Object* target = _target.Get()) {
        const Engine::Vector3 local = body.LocalEulerAngles();
        Engine::Transform& anchor = target->GetTransform();
        anchor.SetPosition(body.Position());
        // Pitch 5, roll 2 and a drift angle of 30 give Euler (5, 30, 2); the car's own yaw is left
        // out.
        anchor.SetLocalRotation(Engine::Quaternion::Euler(local.x, car->DriftAngle(), local.z));
    }
}

} // namespace CodeBase::Race
