/*
 * Forwards the public physics calls of a World to the one PhysicsScene it owns, which holds the
 * bodies, gravity, layer matrix and counters. What is decided here is little: layer arguments are
 * checked or looked up by name before the matrix changes, and query filters are packed into one
 * argument. The two frame-loop hooks split a step into solving and reporting, in that order.
 */
#include "engine/physics/PhysicsWorld.h"

#include <string_view>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/physics/detail/PhysicsQueries.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
constexpr std::string_view LogTag = "Physics";

bool ValidLayer(int layer)
{
    return layer >= 0 && layer < Layers::Count;
}
} // namespace

// _layers is declared before _scene, so it is already constructed when the scene receives it, and
// it is destroyed after the scene.
PhysicsWorld::PhysicsWorld(World& /*world: the one that owns this subsystem*/)
    : _scene(std::make_unique<detail::PhysicsScene>(_layers))
{
}

// Defaulted here because the unique_ptr needs the complete PhysicsScene, which the header only
// forward-declares.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get(World& world)
{
    if (PhysicsWorld* existing = world.GetSubsystem<PhysicsWorld>())
        return *existing;
    return world.AddSubsystem(std::make_unique<PhysicsWorld>(world));
}

Vector3 PhysicsWorld::Gravity() const
{
    return _scene->gravity;
}

void PhysicsWorld::SetGravity(const Vector3& gravity)
{
    // The next IntegrateForces reads this. It skips sleeping bodies, so a new gravity does not
    // wake them by itself.
    _scene->gravity = gravity;
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error(LogTag, fmt::format("IgnoreLayerCollision: layers {} and {} must lie in 0..31", layerA, layerB));
        return;
    }
    // The matrix stores "collides", hence the negation: ignore = true stores false.
    _scene->SetLayersCollide(layerA, layerB, !ignore);
}

void PhysicsWorld::IgnoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore)
{
    const int a = _layers.NameToLayer(layerA);
    const int b = _layers.NameToLayer(layerB);
    if (a < 0 || b < 0) {
        // If both names are unknown, only layerA is reported.
        Log::Error(LogTag, fmt::format("IgnoreLayerCollision: no layer called \"{}\"", a < 0 ? layerA : layerB));
        return;
    }
    _scene->SetLayersCollide(a, b, !ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const
{
    return !_scene->LayersCollide(layerA, layerB);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
    LayerMask layerMask, QueryTriggerInteraction triggers) const
{
    return detail::RaycastClosest(*_scene, origin, direction, maxDistance, {layerMask, triggers});
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
    LayerMask layerMask, QueryTriggerInteraction triggers) const
{
    return detail::RaycastEvery(*_scene, origin, direction, maxDistance, {layerMask, triggers});
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
    float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) const
{
    return detail::SweepSphere(*_scene, origin, radius, direction, maxDistance, {layerMask, triggers});
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
    const Quaternion& rotation, LayerMask layerMask, QueryTriggerInteraction triggers) const
{
    return detail::OverlapBox(*_scene, center, halfExtents, rotation, {layerMask, triggers});
}

const PhysicsCounters& PhysicsWorld::Counters() const
{
    // A reference to live values: copy them to compare two steps.
    return _scene->counters;
}

void PhysicsWorld::SyncTransforms()
{
    _scene->SyncTransforms();
}

void PhysicsWorld::OnPhysicsStep(float dt)
{
    _scene->Step(dt);
}

void PhysicsWorld::OnAfterPhysicsStep()
{
    // Retired records are freed only after the reports have gone out.
    _scene->Dispatch();
}

} // namespace Engine
