#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

// The per-step work of PhysicsScene: take over what the game changed, apply
// forces, solve, write poses back, collect contacts. Records and shapes are in
// PhysicsScene.cpp.

namespace Engine::detail {

namespace {

// Wall time a step may spend cooking mesh shapes nothing touches yet: a new
// track's parts cook over the home screen's first frames instead of inside
// the frame that built them.
constexpr double CookBudgetMilliseconds = 2.0;

bool Near(const Vector3& a, const Vector3& b)
{
    return (a - b).SqrMagnitude() <= 1e-12f;
}

bool Near(const Quaternion& a, const Quaternion& b)
{
    return std::fabs(Quaternion::Dot(a, b)) >= 1.0f - 1e-7f;
}

// A transform written with NaNs must not reach Bullet: it would poison every
// body that touches this one.
bool Usable(const btTransform& pose, const Object& object)
{
    const btVector3& o = pose.getOrigin();
    const btQuaternion q = pose.getRotation();
    if (std::isfinite(o.x() + o.y() + o.z()) && std::isfinite(q.x() + q.y() + q.z() + q.w()))
        return true;
    Log::Warning("Physics",
        fmt::format("\"{}\": its transform is not a finite pose; the body stays where it was", object.Name()));
    return false;
}

void WritePose(const BodyRecord& record, const btTransform& pose)
{
    const Quaternion rotation = FromBt(pose.getRotation()).Normalized();
    const Vector3 position = FromBt(pose.getOrigin()) - rotation * record.centerOfMass;
    record.transform->SetPositionAndRotation(position, rotation);
}

} // namespace

// --- sync from the scene --------------------------------------------------------------

void PhysicsScene::SyncFromScene()
{
    // A snapshot: syncing may retire records (moved away, kept in memory) or
    // make new ones (already in step when made).
    _syncList.clear();
    for (auto& record : _records)
        _syncList.push_back(record.get());
    for (BodyRecord* record : _syncList)
        SyncRecord(*record);
}

void PhysicsScene::SyncTransforms()
{
    SyncFromScene();
    _world->updateAabbs();
}

void PhysicsScene::SyncRecord(BodyRecord& record)
{
    if (!record.alive)
        return;
    const int layer = record.object->Layer();

    if (record.kind != BodyRecord::Kind::Rigid) {
        Collider& collider = *record.collider;
        const std::uint64_t stamp = record.transform->PoseStamp();
        if (stamp != record.stamp) {
            record.stamp = stamp;
            // Moved under a body (or a trigger's body changed): belong to it now.
            Rigidbody* owner = OwnerOf(collider);
            if ((record.kind == BodyRecord::Kind::Static && owner)
                || (record.kind == BodyRecord::Kind::Trigger && owner != record.rigidbody)) {
                Detach(collider);
                Attach(collider);
                return;
            }
            if (!(record.transform->LossyScale() == collider._state->builtScale) || !record.body) {
                RebuildSingle(record);
                return;
            }
            const btTransform pose = BodyTransformOf(record);
            if (!Usable(pose, *record.object))
                return;
            record.body->setWorldTransform(pose);
            record.body->setInterpolationWorldTransform(pose);
            if (record.inWorld) {
                _world->updateSingleAabb(record.body.get());
                if (record.kind == BodyRecord::Kind::Static)
                    WakeTouching(*record.body);
            }
        }
        if (layer != record.layer) {
            record.layer = layer;
            Reinsert(record);
        }
        return;
    }

    Rigidbody& rigidbody = *record.rigidbody;
    const std::uint64_t stamp = record.transform->PoseStamp();
    bool partsMoved = false;
    _rehome.clear();
    // The body moving (the game writes its pose every step) leaves its parts
    // where they sit on it; only a change below the body, or of its scale,
    // can move a part relative to it.
    const bool rescaled = !(record.transform->LossyScale() == record.ownerScale);
    for (Collider* collider : record.members) {
        ColliderState& state = *collider->_state;
        const std::uint64_t partStamp = collider->GetTransform().PoseStampBelow(*record.transform);
        if (partStamp == state.stamp && !rescaled)
            continue;
        state.stamp = partStamp;
        if (!collider->GetTransform().IsChildOf(*record.transform)) {
            _rehome.push_back(collider);
            continue;
        }
        Vector3 position, scale;
        Quaternion rotation;
        RelativePose(*collider, rigidbody, position, rotation, scale);
        if (!Near(position, state.relativePosition) || !Near(rotation, state.relativeRotation)
            || !(scale == state.builtScale))
            partsMoved = true;
    }
    for (Collider* collider : _rehome) {
        Detach(*collider);
        Attach(*collider);
    }
    if (!record.alive || !record.body)
        return;
    if (partsMoved) {
        RebuildCompound(record); // also takes over the object's pose
    } else if (stamp != record.stamp) {
        // The game wrote the transform: the body jumps there, keeping its velocity.
        const btTransform pose = BodyTransformOf(record);
        if (Usable(pose, *record.object)) {
            record.body->setWorldTransform(pose);
            record.body->setInterpolationWorldTransform(pose);
            if (record.inWorld && !rigidbody._isKinematic)
                record.body->activate(true);
        }
    }
    record.stamp = record.transform->PoseStamp();
    if (layer != record.layer) {
        record.layer = layer;
        Reinsert(record);
    }
}

// --- forces ------------------------------------------------------------------------------

void PhysicsScene::IntegrateForces(float dt)
{
    for (auto& owned : _records) {
        BodyRecord& record = *owned;
        if (record.kind != BodyRecord::Kind::Rigid || !record.body || !record.inWorld)
            continue;
        Rigidbody& rigidbody = *record.rigidbody;
        btRigidBody& body = *record.body;
        Rigidbody::Pending pending = rigidbody._pending;
        rigidbody._pending = {};

        if (rigidbody._isKinematic) {
            // Kinematic bodies follow their targets; forces do not move them.
            if (record.hasMovePosition || record.hasMoveRotation) {
                const Vector3 position = record.hasMovePosition ? record.movePosition : rigidbody.Position();
                const Quaternion rotation = record.hasMoveRotation ? record.moveRotation : rigidbody.Rotation();
                // Only the target: Bullet derives the sweep velocity from the
                // interpolation transform it still holds.
                body.setWorldTransform(ToBt(position + rotation * record.centerOfMass, rotation));
            }
            continue;
        }

        if (record.hasMovePosition || record.hasMoveRotation) {
            const Vector3 position = record.hasMovePosition ? record.movePosition : rigidbody.Position();
            const Quaternion rotation = record.hasMoveRotation ? record.moveRotation : rigidbody.Rotation();
            const btTransform pose = ToBt(position + rotation * record.centerOfMass, rotation);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            record.hasMovePosition = record.hasMoveRotation = false;
            body.activate(true);
        }
        if (pending.any)
            body.activate(true);
        if (!body.isActive()) {
            record.velocityBeforeSolve = Vector3::Zero();
            continue;
        }

        Vector3 velocity = FromBt(body.getLinearVelocity());
        Vector3 angular = FromBt(body.getAngularVelocity());
        const float inverseMass = 1.0f / rigidbody._mass;
        const Vector3 pull = rigidbody._useGravity ? gravity : Vector3::Zero();
        velocity += (pending.force * inverseMass + pending.acceleration + pull) * dt + pending.impulse * inverseMass
            + pending.velocityChange;
        const btVector3 turn = body.getInvInertiaTensorWorld() * ToBt(pending.torque * dt + pending.angularImpulse);
        angular += FromBt(turn) + pending.angularAcceleration * dt + pending.angularVelocityChange;

        // Drag is a linear factor per step, floored at zero, so that the
        // game's tuning holds: drag 0.1 at 0.02 s keeps 99.8 % of the speed.
        velocity *= std::max(0.0f, 1.0f - dt * rigidbody._drag);
        angular *= std::max(0.0f, 1.0f - dt * rigidbody._angularDrag);
        const float spin = angular.Magnitude();
        if (spin > rigidbody._maxAngularVelocity && spin > 0.0f)
            angular *= rigidbody._maxAngularVelocity / spin;

        const btVector3 linearFactor = body.getLinearFactor();
        const btVector3 angularFactor = body.getAngularFactor();
        body.setLinearVelocity(ToBt(velocity) * linearFactor);
        body.setAngularVelocity(ToBt(angular) * angularFactor);
        record.velocityBeforeSolve = FromBt(body.getLinearVelocity());
    }
}

// --- the step -------------------------------------------------------------------------------

void PhysicsScene::Step(float dt)
{
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    // Reports of a step nobody dispatched go out before the next one.
    Dispatch();
    const auto started = std::chrono::steady_clock::now();

    SyncFromScene();
    IntegrateForces(dt);
    _meshShapes.BuildPending(CookBudgetMilliseconds);
    // One internal step of exactly dt: the frame loop owns the fixed step.
    _world->stepSimulation(dt, 0, dt);
    WriteBack();
    _contacts.Collect(*_dispatcher);

    const double elapsed
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    counters.lastStepMilliseconds = elapsed;
    counters.totalStepMilliseconds += elapsed;
    ++counters.steps;
    UpdateCounters();
}

void PhysicsScene::WriteBack()
{
    for (auto& owned : _records) {
        BodyRecord& record = *owned;
        if (record.kind != BodyRecord::Kind::Rigid || !record.body || !record.inWorld)
            continue;
        btRigidBody& body = *record.body;
        if (record.rigidbody->_isKinematic) {
            record.velocityBeforeSolve = FromBt(body.getLinearVelocity());
            if (!record.hasMovePosition && !record.hasMoveRotation)
                continue;
            record.hasMovePosition = record.hasMoveRotation = false;
        } else if (!body.isActive()) {
            continue;
        }
        WritePose(record, body.getWorldTransform());
        // Our own write is not a change the next sync should take over (the
        // parts' stamps are relative to the body and did not change).
        record.stamp = record.transform->PoseStamp();
    }
}

void PhysicsScene::Dispatch()
{
    _contacts.Dispatch();
    FreeRetired();
}

void PhysicsScene::UpdateCounters()
{
    counters.bodies = 0;
    counters.staticColliders = 0;
    counters.triggers = 0;
    for (auto& record : _records) {
        switch (record->kind) {
        case BodyRecord::Kind::Rigid: ++counters.bodies; break;
        case BodyRecord::Kind::Static: ++counters.staticColliders; break;
        case BodyRecord::Kind::Trigger: ++counters.triggers; break;
        }
    }
    counters.contactPairs = _contacts.ContactPairs();
    counters.triggerPairs = _contacts.TriggerPairs();
    counters.manifolds = _contacts.Manifolds();
    counters.meshCooks = _meshShapes.Cooks();
    counters.meshCookReuses = _meshShapes.Reuses();
}

} // namespace Engine::detail
