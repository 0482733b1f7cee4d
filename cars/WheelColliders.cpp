/*
 * Gives each wheel of a model a sphere collider, sized and placed from the local positions the
 * wheel set reports. SetWheels has to come before Create, which does nothing without a wheel set.
 */
#include "cars/WheelColliders.h"

#include "cars/VehicleWheels.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

using Engine::Vector3;

void WheelColliders::SetWheels(VehicleWheels* wheels)
{
    _carWheels = wheels ? wheels->GetHandle() : Engine::Handle<Engine::Component>();
}

void WheelColliders::Create()
{
    // The cast holds because SetWheels stores nothing but a VehicleWheels in this handle.
    auto* wheels = static_cast<VehicleWheels*>(_carWheels.Get());
    if (!wheels)
        return;
    const std::vector<Vector3> positions = wheels->GetWheelsLocalPositions();
    // With four wheels an x of -0.8 becomes -0.92; sets of up to three stay where they are.
    _isApplyWheelOffset = positions.size() > 3;
    int index = 0;
    for (const Vector3& p : positions) {
        Vector3 at = p;
        if (_isApplyWheelOffset)
            at.x += p.x >= 0.0f ? PositionOffset : -PositionOffset;
        Engine::Object* collider = nullptr;
        if (_wheelColliderPrefab)
            collider = GetWorld().Instantiate(*_wheelColliderPrefab, GetObject());
        else
            collider = GetWorld().CreateObject("WheelCollider" + std::to_string(index), GetObject());
        ++index;
        collider->GetTransform().SetLocalPosition(at);
        auto* sphere = collider->GetComponentInChildren<Engine::SphereCollider>(true);
        if (!sphere)
            sphere = &collider->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(p.y);
        sphere->SetFriction(WheelFriction);
    }
}

} // namespace CodeBase::Cars::Core
