#pragma once

// The Bullet side of PhysicsWorld: owns the Bullet world and every record,
// keeps them in step with the scene, steps, and hands contacts to the
// ContactTracker. Included only by the physics .cpp files.
//
// PhysicsScene.cpp holds set-up, records, colliders and bodies;
// PhysicsShapes.cpp shapes and mass; PhysicsStep.cpp the per-step work (sync
// from the scene, forces, solve, write-back).

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsFwd.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/MeshShapeCache.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/scene/SceneFwd.h"

namespace Engine::detail {

class PhysicsScene {
public:
    explicit PhysicsScene(Layers& layers);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // --- colliders ----------------------------------------------------------------
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Parameters (size, radius, centre, mesh) changed.
    void ColliderChanged(Collider& collider);
    // Trigger flag changed: the collider moves to another kind of record.
    void ColliderKindChanged(Collider& collider);

    // --- rigidbodies --------------------------------------------------------------
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    // Mass, centre of mass or inertia changed.
    void MassChanged(Rigidbody& rigidbody);
    // Kinematic switch, sleeping, constraints.
    void ModeChanged(Rigidbody& rigidbody);
    // Direct pose write: the body jumps there now and the object follows.
    void Teleport(Rigidbody& rigidbody, const Vector3& position, const Quaternion& rotation);

    // --- layers ---------------------------------------------------------------------
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    // --- stepping -------------------------------------------------------------------
    void Step(float dt);
    // SyncFromScene, then the broadphase boxes, for queries between steps.
    void SyncTransforms();
    void Dispatch();

    // --- for queries ------------------------------------------------------------------
    // Applies nothing; queries see what is there.
    const btCollisionWorld& CollisionWorld() const { return *_world; }
    btCollisionWorld& CollisionWorld() { return *_world; }
    const Layers& LayerNames() const { return _layers; }
    // A query or a pair is about to reach this object in the narrow phase:
    // its mesh shapes get their trees now if they have none yet.
    void PrepareForNarrowPhase(const btCollisionObject& object) const;

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    PhysicsCounters counters;

private:
    struct OverlapFilter;
    class Dispatcher;

    // records
    BodyRecord& NewRecord(BodyRecord::Kind kind);
    void DestroyRecord(BodyRecord& record);
    void FreeRetired();
    void InsertIntoWorld(BodyRecord& record);
    void RemoveFromWorld(BodyRecord& record);
    void Reinsert(BodyRecord& record);
    void WakeTouching(const btCollisionObject& object);
    bool PairWanted(const BodyRecord& a, const BodyRecord& b) const;
    btTransform BodyTransformOf(const BodyRecord& record) const;

    // colliders, bodies and their shapes
    Rigidbody* OwnerOf(const Collider& collider) const;
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void MakeSingleRecord(Collider& collider, BodyRecord::Kind kind, Rigidbody* ridesOn);
    bool BuildShape(Collider& collider, const Vector3& scale);
    void RebuildSingle(BodyRecord& record);
    void RebuildCompound(BodyRecord& record);
    void ApplyMassProperties(BodyRecord& record);
    void ApplyMode(BodyRecord& record);
    void RelativePose(const Collider& collider, const Rigidbody& owner, Vector3& position, Quaternion& rotation,
        Vector3& scale) const;

    // per step (PhysicsStep.cpp)
    void SyncFromScene();
    void SyncRecord(BodyRecord& record);
    void IntegrateForces(float dt);
    void WriteBack();
    void UpdateCounters();

    Layers& _layers;
    std::array<std::uint32_t, Layers::Count> _collides; // bit b of row a: a and b collide

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<OverlapFilter> _filter;

    std::vector<std::unique_ptr<BodyRecord>> _records; // live records, creation order
    std::vector<std::unique_ptr<BodyRecord>> _retired; // removed, freed after the reports
    std::vector<Collider*> _colliders; // every collider taking part, with a record or not
    std::uint32_t _nextId = 1;
    ContactTracker _contacts;
    // Cooked mesh shapes, shared by the colliders using them; finishing a
    // cook before a query changes nothing a query can see.
    mutable MeshShapeCache _meshShapes;
    std::vector<BodyRecord*> _syncList; // scratch of SyncFromScene
    std::vector<Collider*> _rehome; // scratch of SyncRecord
};

} // namespace Engine::detail
