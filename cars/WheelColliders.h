#pragma once

#include <memory>

#include "cars/CarsFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"

namespace CodeBase::Cars::Core {

// The sphere colliders at a model's wheels. Each sphere's radius is the
// wheel's height above the model's base, so it touches the ground where the
// tyre does; on four-wheeled sets they sit 0.12 m further out than the wheels.
// The spheres are frictionless: the simulation writes the car's velocity every
// step, and a rubbing contact would only take speed off it (the measured speed
// then falls short of what the car drives at) and twist it on seams.
class WheelColliders : public Engine::Component {
public:
    static constexpr float WheelFriction = 0.0f;
    static constexpr float PositionOffset = 0.12f;

    void SetWheels(VehicleWheels* wheels);
    // A template whose root (or a child) carries a SphereCollider; without one
    // a plain object with a sphere collider is made per wheel.
    void SetColliderPrefab(std::shared_ptr<const Engine::Template> prefab) { _wheelColliderPrefab = std::move(prefab); }

    // One collider per wheel position, under this component's object.
    void Create();

    bool IsApplyWheelOffset() const { return _isApplyWheelOffset; }

private:
    Engine::Handle<Engine::Component> _carWheels;
    std::shared_ptr<const Engine::Template> _wheelColliderPrefab;
    bool _isApplyWheelOffset = false;
};

} // namespace CodeBase::Cars::Core
