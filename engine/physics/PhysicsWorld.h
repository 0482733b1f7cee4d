#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/IWorldSubsystem.h"
#include "engine/scene/SceneFwd.h"

namespace Engine {
namespace detail {
class PhysicsScene;
}

// What the last steps cost and held; read by benchmarks and debug overlays.
struct PhysicsCounters {
    int bodies = 0; // Rigidbodies taking part (dynamic and kinematic)
    int staticColliders = 0; // colliders without a Rigidbody, triggers excluded
    int triggers = 0; // trigger colliders
    int contactPairs = 0; // pairs of bodies touching after the last step
    int triggerPairs = 0; // trigger overlaps after the last step
    int manifolds = 0; // narrow-phase contact manifolds of the last step
    std::uint64_t meshCooks = 0; // mesh shapes cooked so far (as of the last step)
    std::uint64_t meshCookReuses = 0; // mesh colliders that took an earlier, identical cook
    std::uint64_t steps = 0;
    double lastStepMilliseconds = 0.0; // our work and the solve, not the callbacks
    double totalStepMilliseconds = 0.0;
};

// The rigid-body simulation of one World. Rigidbody and Collider components
// find it themselves (PhysicsWorld::Get adds it to the world the first time),
// so game code mostly meets it for queries and the layer matrix.
//
// Each fixed step the world's frame loop calls OnPhysicsStep(dt) after every
// component's FixedUpdate: transforms written since the last step are taken
// over, forces applied, the world solved (gravity (0, -9.81, 0) by default)
// and the poses written back. OnAfterPhysicsStep then reports the contacts and
// trigger overlaps of that step to components (see Collision). Reports are
// per pair of bodies, go to both sides (first the body created first), and
// are safe against anything the callbacks do: a body destroyed or disabled
// during the reports gets no further report, and its pairs end silently.
class PhysicsWorld final : public IWorldSubsystem {
public:
    // One per World; Get adds it for you.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, added to it on first use.
    static PhysicsWorld& Get(World& world);

    // --- settings -------------------------------------------------------------
    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity); // m/s^2

    // The layer names ("Default" is 0; the game registers the rest).
    Layers& GetLayers() { return _layers; }
    const Layers& GetLayers() const { return _layers; }
    // The collision matrix: bodies on layers a and b pass through each other
    // (and raise no reports) while ignored. All pairs collide at first. Takes
    // effect at once, also for bodies already touching (they get an exit).
    // Numbers outside 0..31 and unknown names are logged and ignored.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    void IgnoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // --- queries ----------------------------------------------------------------
    // They see the world as of the last step, plus colliders created, changed
    // or removed since and Rigidbody::SetPosition / SetRotation; transforms
    // written directly are taken over at the next step. A direction need not be unit length; a zero one hits
    // nothing. Only colliders on layers in layerMask count; triggers only with
    // QueryTriggerInteraction::Collide. A ray starting inside a shape does not
    // hit that shape from inside.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance metres.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        LayerMask layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;
    // Every collider the ray hits (one hit each, its nearest), nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        LayerMask layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;
    // A sphere of `radius` swept along the ray: the first collider it touches.
    // Colliders the sphere overlaps at the start are not reported.
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
        float maxDistance = Infinity, LayerMask layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;
    // Colliders that overlap (or touch) the box, each once, in no set order.
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
        const Quaternion& rotation = Quaternion::Identity(), LayerMask layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) const;

    // Takes over the transforms written directly since the last step, so the
    // queries see colliders just moved (a track laid out this frame) at once.
    void SyncTransforms();

    // --- debug counters -----------------------------------------------------------
    const PhysicsCounters& Counters() const;

    // --- frame-loop hooks (IWorldSubsystem) ----------------------------------------
    // Steps of dt <= 0 (a paused game) do nothing.
    void OnPhysicsStep(float dt) override;
    void OnAfterPhysicsStep() override;

    // For the physics components.
    detail::PhysicsScene& Scene() { return *_scene; }

private:
    Layers _layers;
    std::unique_ptr<detail::PhysicsScene> _scene;
};

} // namespace Engine
