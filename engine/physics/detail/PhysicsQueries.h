/*
 * Each query takes the scene by const reference plus a QueryFilter and returns its result by
 * value: an optional where one hit is wanted, a vector where several can be found.
 */
#pragma once

// Ray, sphere and box queries against a PhysicsScene. Included only by the
// physics .cpp files.

#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/physics/RaycastHit.h"

namespace Engine::detail {

class PhysicsScene;

struct QueryFilter {
    LayerMask layers = AllLayers;
    // Triggers are left out unless the caller asks for them.
    QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
};

std::optional<RaycastHit> RaycastClosest(
    const PhysicsScene& scene, const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter);
std::vector<RaycastHit> RaycastEvery(
    const PhysicsScene& scene, const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter);
std::optional<RaycastHit> SweepSphere(const PhysicsScene& scene, const Vector3& origin, float radius,
    const Vector3& direction, float maxDistance, QueryFilter filter);
// Sizes are half extents, so a box 4 m wide passes 2; the result names colliders only, without hit
// details.
std::vector<Collider*> OverlapBox(const PhysicsScene& scene, const Vector3& center, const Vector3& halfExtents,
    const Quaternion& rotation, QueryFilter filter);

} // namespace Engine::detail
