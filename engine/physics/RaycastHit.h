#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsFwd.h"

namespace Engine {

// Whether a query sees trigger colliders. Queries ignore them unless asked:
// the car's ground ray must not take a boost trigger lying on the road for
// ground.
enum class QueryTriggerInteraction { Ignore, Collide };

// What a ray or sphere cast hit. The pointers are valid until something is
// destroyed; keep a Handle (MakeHandle) to hold on to them longer.
struct RaycastHit {
    Vector3 point; // world position of the hit, metres
    Vector3 normal; // unit surface normal at the hit, facing the caster
    float distance = 0.0f; // metres from the origin along the direction
    Collider* collider = nullptr; // the collider hit
    Rigidbody* rigidbody = nullptr; // its body; nullptr for a static collider
    // Triangle of a MeshCollider that was hit (index into its triangle list
    // divided by 3); -1 for other shapes.
    int triangleIndex = -1;
};

} // namespace Engine
