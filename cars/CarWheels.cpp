/*
 * Keeps one list of wheels, filled by Setup, through which colour, offset, rims and rotation reach
 * the wheels. While the list is empty, colour and offset go to the two authored wheels instead.
 * Wheels are held by handle and looked up on each use, so one that is gone is passed over.
 */
#include "cars/CarWheels.h"

#include <algorithm>

#include "cars/CarController.h"
#include "cars/Wheel.h"
#include "cars/WheelColliders.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

using Engine::Vector3;

void CarWheels::SetParts(Wheel* frontLeft, Wheel* rearLeft, WheelColliders* colliders)
{
    _frontWheel = Engine::MakeHandle(frontLeft);
    _rearWheel = Engine::MakeHandle(rearLeft);
    _wheelColliders = Engine::MakeHandle(colliders);
}

// Setup has to come first, because the brake and rim passes walk the list it fills. The rims are
// swapped last, after the brakes have been taken care of.
void CarWheels::Construct(CarController& carController)
{
    _carController = Engine::MakeHandle(&carController);
    Setup();
    for (const auto& wheel : _wheels) {
        if (Wheel* w = wheel.Get())
            w->SetupBrakes();
    }
    if (WheelColliders* colliders = _wheelColliders.Get())
        colliders->Create();
    for (const auto& wheel : _wheels) {
        if (Wheel* w = wheel.Get())
            w->OptimizeRims();
    }
}

// A filled list marks the work as done. If neither authored wheel resolves, the list stays empty
// and a later call tries again.
void CarWheels::Setup()
{
    if (!_wheels.empty())
        return;
    Wheel* front = _frontWheel.Get();
    Wheel* rear = _rearWheel.Get();
    // Both axles are zeroed before either wheel is mirrored; a wheel without a parent stays where
    // it is.
    for (Wheel* wheel : {front, rear}) {
        if (wheel && wheel->GetTransform().Parent())
            wheel->GetTransform().Parent()->SetLocalPosition(Vector3::Zero());
    }
    if (front)
        MirrorWheel(*front);
    if (rear)
        MirrorWheel(*rear);
}

void CarWheels::MirrorWheel(Wheel& leftWheel)
{
    const Vector3 mirrored = leftWheel.GetMirroredPosition();
    // The left wheel is listed before anything can fail, so it still spins and takes colours when
    // no copy can be made. The list is then shorter, and positions in it no longer follow the
    // usual order.
    _wheels.push_back(Engine::MakeHandle(&leftWheel));
    if (!leftWheel.Source()) {
        Engine::Log::Error("Car", "a wheel without a source cannot be mirrored; the car keeps one side only");
        return;
    }
    Engine::Object* parent
        = leftWheel.GetTransform().Parent() ? &leftWheel.GetTransform().Parent()->GetObject() : leftWheel.GetObject();
    Engine::Object* copyObject = GetWorld().Instantiate(*leftWheel.Source(), parent);
    Wheel* copy = copyObject ? copyObject->GetComponentInChildren<Wheel>(true) : nullptr;
    if (!copy)
        return;
    copy->FrontWheel = leftWheel.FrontWheel;
    copy->SetSource(leftWheel.Source());
    copy->SetupRightSide(mirrored);
    _wheels.push_back(Engine::MakeHandle(copy));
}

// New rims know nothing of the chosen colour, so it is applied again after each mount. Before
// Setup the list is empty and nothing is mounted.
void CarWheels::SetRims(const Engine::Template& rimPrefab)
{
    for (const auto& wheel : _wheels) {
        if (Wheel* w = wheel.Get()) {
            w->SetRims(rimPrefab);
            w->SetRimsColor(_rimsColor);
        }
    }
}

void CarWheels::SetRimsColor(const Engine::Color& color)
{
    // Stored even if no wheel resolves, since SetRims reads it later.
    _rimsColor = color;
    if (_wheels.empty()) {
        for (const auto& wheel : {_frontWheel, _rearWheel}) {
            if (Wheel* w = wheel.Get())
                w->SetRimsColor(color);
        }
        return;
    }
    for (const auto& wheel : _wheels) {
        if (Wheel* w = wheel.Get())
            w->SetRimsColor(color);
    }
}

void CarWheels::ShiftWheels(float frontOffset, float rearOffset)
{
    if (_wheels.empty()) {
        if (Wheel* w = _frontWheel.Get())
            w->ApplyOffset(frontOffset);
        if (Wheel* w = _rearWheel.Get())
            w->ApplyOffset(rearOffset);
        return;
    }
    for (const auto& wheel : _wheels) {
        // The axle is told by the wheel's own flag, which MirrorWheel copies, not by its place in
        // the list. With offsets 0.05 and 0.08, both front wheels get 0.05 and both rear ones
        // 0.08.
        if (Wheel* w = wheel.Get())
            w->ApplyOffset(w->FrontWheel ? frontOffset : rearOffset);
    }
}

// Wheels that are gone are left out, so an index in the result need not match the one in Wheels().
std::vector<Vector3> CarWheels::GetWheelsLocalPositions() const
{
    std::vector<Vector3> positions;
    positions.reserve(_wheels.size());
    for (const auto& wheel : _wheels) {
        if (const Wheel* w = wheel.Get())
            positions.push_back(w->LocalPosition());
    }
    return positions;
}

Vector3 CarWheels::GetRearWheelLocalPosition() const
{
    const Wheel* rear = _rearWheel.Get();
    return rear ? rear->LocalPosition() : Vector3::Zero();
}

void CarWheels::UpdateWheels()
{
    const CarController* car = _carController.Get();
    if (!car)
        return;
    // A heading 90 degrees off the body still turns the wheels by only 75. At speed 20 the spin
    // below is 40 about x; each wheel gets both vectors and applies them in Rotate.
    const float steering = std::clamp(car->FrontWheelsAngle(), -MaxSteeringAngle, MaxSteeringAngle);
    const Vector3 spin(RotationSpeedScale * car->CurrentSpeed(), 0.0f, 0.0f);
    for (const auto& wheel : _wheels) {
        if (Wheel* w = wheel.Get())
            w->Rotate(spin, {0.0f, steering, 0.0f});
    }
}

} // namespace CodeBase::Cars::Core
