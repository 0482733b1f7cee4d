/*
 * Places, turns and dresses one wheel of a car model. Steering goes to the wheel's own transform
 * and spin to the rotator, so neither disturbs the other. The rims are held by a handle that may
 * be empty; colouring, swapping and brake set-up then do nothing. The sign of the local x tells
 * left from right, so a wheel must be in place before SetRims mounts its rims.
 */
#include "cars/Wheel.h"

#include "cars/Rims.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

using Engine::Vector3;

void Wheel::SetParts(Engine::Object* rotator, Engine::Object* container, Rims* rims)
{
    _rotator = Engine::MakeHandle(rotator);
    _container = Engine::MakeHandle(container);
    _rims = Engine::MakeHandle(rims);
}

Vector3 Wheel::LocalPosition() const
{
    return GetTransform().LocalPosition();
}

Vector3 Wheel::Position() const
{
    return GetTransform().Position();
}

void Wheel::SetRims(const Engine::Template& rimPrefab)
{
    if (Rims* old = _rims.Get())
        GetWorld().Destroy(old->GetObject());
    _rims.Reset();
    // A wheel without a container carries the rims itself.
    Engine::Object* parent = _container.Get() ? _container.Get() : GetObject();
    Engine::Object* instance = GetWorld().Instantiate(rimPrefab, parent);
    Rims* rims = instance ? instance->GetComponentInChildren<Rims>(true) : nullptr;
    _rims = Engine::MakeHandle(rims);
    if (rims && IsRight())
        rims->SetupRightSide();
}

void Wheel::SetRimsColor(const Engine::Color& color)
{
    if (Rims* rims = _rims.Get())
        rims->SetColor(color);
}

void Wheel::OptimizeRims()
{
    if (Rims* rims = _rims.Get())
        rims->SwapToImpostor();
}

void Wheel::SetupBrakes()
{
    if (Rims* rims = _rims.Get()) {
        if (Engine::Object* brakes = rims->Brakes())
            brakes->GetTransform().SetParent(&GetTransform(), true);
    }
}

void Wheel::SetupRightSide(const Vector3& localPosition)
{
    GetTransform().SetLocalPosition(localPosition);
    if (Engine::Object* container = _container.Get()) {
        Engine::Transform& t = container->GetTransform();
        t.SetLocalRotation(Engine::Quaternion::Identity());
        const Vector3 p = t.LocalPosition();
        // Each call flips the container's x again, so a second call on the same wheel would undo
        // the mirroring.
        t.SetLocalPosition({-p.x, p.y, p.z});
    }
    if (Rims* rims = _rims.Get())
        rims->SetupRightSide();
}

Vector3 Wheel::GetMirroredPosition() const
{
    const Vector3 p = LocalPosition();
    return {-p.x, p.y, p.z};
}

void Wheel::ApplyOffset(float offset)
{
    // A zero vector means that no position has been recorded yet.
    if (_defaultPosition == Vector3::Zero())
        _defaultPosition = LocalPosition();
    // Outward is away from x = 0: a left wheel recorded at -0.8 goes to -0.9 for an offset of 0.1,
    // then to -1.0, not -1.1, for 0.2.
    const float s = _defaultPosition.x >= 0.0f ? offset : -offset;
    GetTransform().SetLocalPosition(_defaultPosition + Vector3(s, 0.0f, 0.0f));
}

void Wheel::Rotate(Vector3 rotationSpeed, const Vector3& steeringAngle)
{
    if (FrontWheel) {
        GetTransform().SetLocalEulerAngles(steeringAngle);
        rotationSpeed = rotationSpeed * FrontWheelRotationSpeedScale;
    }
    if (Engine::Object* rotator = _rotator.Get())
        rotator->GetTransform().Rotate(rotationSpeed, Engine::Space::Self);
}

} // namespace CodeBase::Cars::Core
