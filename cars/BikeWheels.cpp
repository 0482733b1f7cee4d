/*
 * Keeps a motorbike's parts as handles and passes the car's steering on to them. SetParts has to
 * come before Construct, because Construct creates the wheel colliders through the handle stored
 * there and silently skips that step without it. UpdateWheels then gives one negated steering
 * value to both the handlebar and the car's target tilt.
 */
#include "cars/BikeWheels.h"

#include "cars/BikeSteering.h"
#include "cars/CarController.h"
#include "cars/WheelColliders.h"

namespace CodeBase::Cars::Core {

using Engine::Vector3;

void BikeWheels::SetParts(
    Engine::Object* frontWheel, Engine::Object* rearWheel, WheelColliders* colliders, BikeSteering* steering)
{
    _frontWheel = Engine::MakeHandle(frontWheel);
    _rearWheel = Engine::MakeHandle(rearWheel);
    _wheelColliders = Engine::MakeHandle(colliders);
    _steering = Engine::MakeHandle(steering);
}

void BikeWheels::Construct(CarController& carController)
{
    _carController = Engine::MakeHandle(&carController);
    if (WheelColliders* colliders = _wheelColliders.Get())
        colliders->Create();
}

std::vector<Vector3> BikeWheels::GetWheelsLocalPositions() const
{
    std::vector<Vector3> positions;
    // A wheel that is gone is left out, so the list can be shorter than two.
    for (const auto& wheel : {_frontWheel, _rearWheel}) {
        if (const Engine::Object* w = wheel.Get())
            positions.push_back(w->GetTransform().LocalPosition());
    }
    return positions;
}

Vector3 BikeWheels::GetRearWheelLocalPosition() const
{
    const Engine::Object* rear = _rearWheel.Get();
    return rear ? rear->GetTransform().LocalPosition() : Vector3::Zero();
}

void BikeWheels::UpdateWheels()
{
    CarController* car = _carController.Get();
    if (!car)
        return;
    const float a = -car->SteeringAmount();
    if (BikeSteering* steering = _steering.Get())
        steering->Rotate(a);
    car->SetTargetTilt(a);
}

} // namespace CodeBase::Cars::Core
