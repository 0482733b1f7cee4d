/*
 * Turns colliders into Bullet shapes and hangs them on a record's body. BuildShape caches shape,
 * centre and volume in the collider's state; RebuildSingle (scenery and triggers) and
 * RebuildCompound (rigid bodies) reuse that cache until the scale differs, then take the body out
 * of the world, swap its shape and put it back. Bullet holds plain pointers to shapes, so replaced
 * ones stay alive until the body has let go of them. RebuildCompound settles the centre of mass
 * before it places the children, and ApplyMassProperties relies on that centre, the part list and
 * the cached volumes.
 */
#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

// The shapes of PhysicsScene: cooking a collider's shape, building a record's
// Bullet body from its colliders, and the mass properties of compound bodies.

namespace Engine::detail {

namespace {

constexpr std::string_view LogTag = "Physics";
// Smallest half extent or radius a shape gets (a zero-sized box would break GJK).
constexpr float MinimumExtent = 1e-4f;
// Bodies slower than this (m/s, rad/s) for two seconds fall asleep.
constexpr btScalar LinearSleepThreshold = 0.1f;
constexpr btScalar AngularSleepThreshold = 0.1f;

Vector3 Abs(const Vector3& v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// One NaN or infinite coordinate would spoil the bounds of the whole mesh, so BuildShape drops
// triangles that use such a vertex.
bool Finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Fills the collider's state for the given scale and returns false, with a null shape, when a mesh
// is missing or has no usable triangle. Volume stays 0 for meshes, so they collide but add nothing
// to a body's centre of mass or inertia. The caller must already hold the old shape if a body
// still points at it, because the first lines drop it.
bool PhysicsScene::BuildShape(Collider& collider, const Vector3& scale)
{
    ColliderState& state = *collider._state;
    state.shape.reset();
    state.mesh.reset();
    state.builtScale = scale;
    state.scaledCenter = Vector3::Zero();
    state.volume = 0.0f;
    // Sizes use the scale without its sign, while centres below keep the sign: a scale of -1 on x
    // moves the centre to the other side but leaves the box as wide.
    const Vector3 size = Abs(scale);
    switch (collider._kind) {
    case Collider::Kind::Box: {
        const auto& box = static_cast<const BoxCollider&>(collider);
        // Size (2, 1, 4) at scale (1, -2, 0.5) gives half extents (1, 1, 1) and a volume of 8.
        const Vector3 half = Vector3::Max(
            Vector3::Scale(Abs(box.Size()), size) * 0.5f, Vector3(MinimumExtent, MinimumExtent, MinimumExtent));
        auto shape = std::make_shared<btBoxShape>(ToBt(half));
        // Bullet rounds box corners by the margin; keep it well inside thin boxes.
        shape->setMargin(std::min(btScalar(0.04), btScalar(0.25) * std::min({half.x, half.y, half.z})));
        state.shape = std::move(shape);
        state.scaledCenter = Vector3::Scale(box.Center(), scale);
        state.volume = 8.0f * half.x * half.y * half.z;
        return true;
    }
    case Collider::Kind::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        // A sphere stays round under uneven scale by following the largest axis: radius 0.5 at
        // scale (1, 3, 2) becomes 1.5.
        const float radius = std::max(std::fabs(sphere.Radius()) * std::max({size.x, size.y, size.z}), MinimumExtent);
        state.shape = std::make_shared<btSphereShape>(radius);
        state.scaledCenter = Vector3::Scale(sphere.Center(), scale);
        state.volume = 4.0f / 3.0f * 3.14159265f * radius * radius * radius;
        return true;
    }
    case Collider::Kind::Mesh: break;
    }

    auto& meshCollider = static_cast<MeshCollider&>(collider);
    meshCollider._cookedVersion = 0;
    const MeshPtr& source = meshCollider.SharedMesh();
    if (!source)
        return false;
    const std::vector<std::uint32_t> indices = source->GetAllTriangles();
    const std::vector<Vector3>& vertices = source->vertices;
    auto cooked = std::make_unique<CookedMesh>();
    // Three floats per vertex. Vertices no triangle may use are copied too, so the source indices
    // stay valid without renumbering.
    cooked->vertices.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        const Vector3 scaled = Vector3::Scale(v, scale);
        cooked->vertices.insert(cooked->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    // A mirroring scale turns triangles inside out; swap two corners back.
    const bool mirrored = scale.x * scale.y * scale.z < 0.0f;
    std::size_t skipped = 0;
    // An incomplete group at the end is ignored: with 7 indices only the triangles at 0 and 3 are
    // read.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size() || !Finite(vertices[i0])
            || !Finite(vertices[i1]) || !Finite(vertices[i2])) {
            ++skipped;
            continue;
        }
        // Under a mirroring scale the corners (0, 1, 2) are stored as (0, 2, 1), which keeps the
        // front side facing out.
        cooked->indices.insert(cooked->indices.end(),
            {static_cast<int>(i0), static_cast<int>(mirrored ? i2 : i1), static_cast<int>(mirrored ? i1 : i2)});
        // Skipped triangles shift the numbering, so each cooked triangle remembers its place in
        // the source: if triangle 1 is left out, cooked triangle 1 maps to source triangle 2.
        cooked->sourceTriangle.push_back(static_cast<int>(t / 3));
    }
    if (skipped > 0) {
        Log::Warning(LogTag,
            fmt::format("mesh \"{}\" on \"{}\": {} triangle(s) with a bad index or vertex left out of the collider",
                source->name, collider.GetObject()->Name(), skipped));
    }
    meshCollider._cookedVersion = source->Version();
    if (cooked->indices.empty())
        return false;
    // Parts placed again and again share their cooked shapes; only the
    // bodies stand elsewhere.
    std::shared_ptr<const CookedMesh> shared = _meshShapes.Cook(std::move(cooked));
    state.meshProxy = std::make_unique<btCollisionObject>();
    state.meshProxy->setCollisionShape(shared->shape.get());
    // This pointer shares ownership of the whole cooked mesh while pointing at its shape, so the
    // vertex and index arrays live as long as anyone holds the shape.
    state.shape = std::shared_ptr<btCollisionShape>(shared, shared->shape.get());
    state.mesh = std::move(shared);
    counters.meshCookReuses = _meshShapes.Reuses();
    return true;
}

// Dispatcher calls this for both bodies of a pair it wants tested, before Bullet reads their
// shapes. A mesh that never gets that far is not asked to build its tree here.
void PhysicsScene::PrepareForNarrowPhase(const btCollisionObject& object) const
{
    const BodyRecord* record = RecordOf(&object);
    if (!record)
        return;
    if (record->kind != BodyRecord::Kind::Rigid) {
        if (const CookedMesh* mesh = record->collider ? record->collider->_state->mesh.get() : nullptr)
            _meshShapes.EnsureBuilt(*mesh);
        return;
    }
    for (const Collider* part : record->parts) {
        if (const CookedMesh* mesh = part->_state->mesh.get())
            _meshShapes.EnsureBuilt(*mesh);
    }
}

// Serves records with exactly one collider, static or trigger. It can be called again at any time:
// an unchanged scale keeps the shape, and an existing body is reused.
void PhysicsScene::RebuildSingle(BodyRecord& record)
{
    Collider& collider = *record.collider;
    ColliderState& state = *collider._state;
    const Vector3 scale = record.transform->LossyScale();
    // Keep the old shape alive until the body no longer points at it.
    std::shared_ptr<btCollisionShape> oldShape;
    std::shared_ptr<const CookedMesh> oldMesh;
    if (!state.shape || !(scale == state.builtScale)) {
        oldShape = std::move(state.shape);
        oldMesh = std::move(state.mesh);
        BuildShape(collider, scale);
    }
    // Leaving the world comes before the shape and flags change, and it also wakes bodies resting
    // on this one while their contacts still exist.
    RemoveFromWorld(record);
    record.layer = record.object->Layer();
    record.stamp = record.transform->PoseStamp();
    if (!state.shape) {
        // Nothing to collide with: the record waits outside the world.
        record.body.reset();
        // Freed after the body, which may point at it.
        record.compound.reset();
        return;
    }

    btCollisionShape* shape = state.shape.get();
    std::unique_ptr<btCompoundShape> compound;
    // Bullet centres a box or sphere on its own origin, so an offset collider needs a one-child
    // compound. Meshes have no offset and are set on the body directly, which is the case
    // SmoothMeshSeams tests for first.
    if (!(state.scaledCenter == Vector3::Zero())) {
        compound = std::make_unique<btCompoundShape>(false, 1);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(state.scaledCenter)), shape);
        shape = compound.get();
    }
    if (!record.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        info.m_friction = SideFriction;
        info.m_restitution = 0;
        record.body = std::make_unique<btRigidBody>(info);
        // The address stays good while _records grows, since each record is allocated on its own
        // and DestroyRecord moves only its owner.
        record.body->setUserPointer(&record);
    } else {
        record.body->setCollisionShape(shape);
    }
    // The previous wrapper is freed here, once the body points at the new shape.
    record.compound = std::move(compound);

    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (record.kind == BodyRecord::Kind::Trigger) {
        // A trigger riding on a body moves with it: Bullet must keep looking.
        flags = btCollisionObject::CF_NO_CONTACT_RESPONSE
            | (record.rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    }
    // Every contact passes our material hook (friction per collider, mesh
    // seams smoothed; see ContactMaterial in PhysicsScene.cpp); Bullet only
    // asks for bodies with this flag.
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    record.body->setCollisionFlags(flags);
    // Bullet skips a pair when both sides are asleep; a riding trigger that never sleeps goes on
    // noticing sleeping bodies.
    if (record.kind == BodyRecord::Kind::Trigger && record.rigidbody)
        record.body->forceActivationState(DISABLE_DEACTIVATION);
    const btTransform pose = BodyTransformOf(record);
    record.body->setWorldTransform(pose);
    // Bullet reads a kinematic object's speed from the gap between this pose and the world pose,
    // so both are set alike.
    record.body->setInterpolationWorldTransform(pose);
    InsertIntoWorld(record);
}

// Gives the collider's pose in the axes of the body's object, with the owner's scale already
// applied but not its position or rotation. A collider on the body's own object skips the loop and
// gets no offset, no turn and the owner's scale.
void PhysicsScene::RelativePose(
    const Collider& collider, const Rigidbody& owner, Vector3& position, Quaternion& rotation, Vector3& scale) const
{
    // Compose local poses from the collider up to the body's object; cheaper
    // than world matrices and exact for the usual unrotated scales.
    Vector3 p;
    Quaternion q = Quaternion::Identity();
    Vector3 s = Vector3::One();
    const Transform* top = &owner.GetTransform();
    for (const Transform* node = &collider.GetTransform(); node && node != top; node = node->Parent()) {
        // For a collider at x = 3 under a node at x = 1 with scale 2, p is 3 and then 1 + 2 * 3 =
        // 7; an owner scale of 2 makes the final offset 14.
        p = node->LocalPosition() + node->LocalRotation() * Vector3::Scale(node->LocalScale(), p);
        q = node->LocalRotation() * q;
        s = Vector3::Scale(node->LocalScale(), s);
    }
    const Vector3 ownerScale = top->LossyScale();
    position = Vector3::Scale(ownerScale, p);
    rotation = q.Normalized();
    scale = Vector3::Scale(ownerScale, s);
}

// Rebuilds the whole compound from record.members, in two passes because children are placed
// relative to a centre of mass that needs every part's volume first. With no members the body
// still exists, with an empty compound. An existing body is kept, so its velocity survives.
void PhysicsScene::RebuildCompound(BodyRecord& record)
{
    Rigidbody& rigidbody = *record.rigidbody;
    // The body's current compound points at these shapes until it is replaced below; they are
    // released when the function returns.
    std::vector<std::shared_ptr<btCollisionShape>> oldShapes;
    std::vector<std::shared_ptr<const CookedMesh>> oldMeshes;

    record.parts.clear();
    record.ownerScale = record.transform->LossyScale();
    float totalVolume = 0.0f;
    Vector3 weighted;
    for (Collider* collider : record.members) {
        ColliderState& state = *collider->_state;
        Vector3 scale;
        RelativePose(*collider, rigidbody, state.relativePosition, state.relativeRotation, scale);
        state.stamp = collider->GetTransform().PoseStampBelow(*record.transform);
        if (!state.shape || !(scale == state.builtScale)) {
            oldShapes.push_back(std::move(state.shape));
            oldMeshes.push_back(std::move(state.mesh));
            BuildShape(*collider, scale);
        }
        state.childIndex = -1;
        if (!state.shape)
            continue;
        // Must equal the child's index in the compound, since ColliderOf looks up record.parts
        // with the index Bullet reports. Members without a shape keep -1 and take no slot.
        state.childIndex = static_cast<int>(record.parts.size());
        record.parts.push_back(collider);
        totalVolume += state.volume;
        // Volumes 8 at x = 0 and 4 at x = 3 sum to 12, and 12 / 12 puts the centre at x = 1.
        weighted += (state.relativePosition + state.relativeRotation * state.scaledCenter) * state.volume;
    }
    if (!rigidbody._customCenterOfMass)
        rigidbody._centerOfMass = totalVolume > 0.0f ? weighted / totalVolume : Vector3::Zero();
    record.centerOfMass = rigidbody._centerOfMass;

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.parts.size()));
    for (Collider* collider : record.parts) {
        const ColliderState& state = *collider->_state;
        const Vector3 center = state.relativePosition + state.relativeRotation * state.scaledCenter;
        // Bullet takes a body's origin as its centre of mass. The children are shifted back by
        // that centre and BodyTransformOf shifts the body forward by it, so the colliders stay
        // where the scene shows them.
        compound->addChildShape(ToBt(center - record.centerOfMass, state.relativeRotation), state.shape.get());
    }

    RemoveFromWorld(record);
    if (!record.body) {
        // Mass 0 is only a start value; ApplyMode below sets the real mass and flags.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound.get());
        info.m_friction = SideFriction;
        info.m_restitution = 0;
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        info.m_linearSleepingThreshold = LinearSleepThreshold;
        info.m_angularSleepingThreshold = AngularSleepThreshold;
        record.body = std::make_unique<btRigidBody>(info);
        record.body->setUserPointer(&record);
    } else {
        record.body->setCollisionShape(compound.get());
    }
    record.compound = std::move(compound);
    ++record.partsVersion;
    record.layer = record.object->Layer();
    const btTransform pose = BodyTransformOf(record);
    record.body->setWorldTransform(pose);
    record.body->setInterpolationWorldTransform(pose);
    record.stamp = record.transform->PoseStamp();
    // Needs the parts, centre and pose set above, and must precede the insertion, when Bullet
    // sorts the body into static or moving.
    ApplyMode(record);
    InsertIntoWorld(record);
}

// Also run without a rebuild when only the mass changed. A custom inertia is passed on untouched.
void PhysicsScene::ApplyMassProperties(BodyRecord& record)
{
    Rigidbody& rigidbody = *record.rigidbody;
    if (!rigidbody._customInertia) {
        // Mass spread over the solid parts by volume; each part's own inertia
        // turned into the body's axes and moved to the centre of mass. Only the
        // diagonal is kept: the body's frame is the object's, not the principal axes.
        float totalVolume = 0.0f;
        for (Collider* collider : record.parts)
            totalVolume += collider->_state->volume;
        Vector3 inertia;
        if (totalVolume <= 0.0f) {
            inertia = Vector3::One() * (rigidbody._mass / 6.0f); // a unit cube's
        } else {
            for (Collider* collider : record.parts) {
                const ColliderState& state = *collider->_state;
                // Besides avoiding useless work, this keeps meshes out of the sphere cast below:
                // only boxes and spheres have a volume.
                if (state.volume <= 0.0f)
                    continue;
                const float mass = rigidbody._mass * state.volume / totalVolume;
                btVector3 own;
                if (collider->_kind == Collider::Kind::Box) {
                    const btVector3 half = static_cast<const btBoxShape&>(*state.shape).getHalfExtentsWithMargin();
                    // A solid box about its own centre, from half extents: mass 3 and half extents
                    // (1, 2, 3) give (13, 10, 5).
                    own = btVector3(half.y() * half.y() + half.z() * half.z(),
                              half.x() * half.x() + half.z() * half.z(), half.x() * half.x() + half.y() * half.y())
                        * (mass / 3.0f);
                } else {
                    const btScalar radius = static_cast<const btSphereShape&>(*state.shape).getRadius();
                    own = btVector3(1, 1, 1) * (0.4f * mass * radius * radius);
                }
                const btMatrix3x3 turn(ToBt(state.relativeRotation));
                const Vector3 d
                    = state.relativePosition + state.relativeRotation * state.scaledCenter - record.centerOfMass;
                const float dd = d.SqrMagnitude();
                for (int k = 0; k < 3; ++k) {
                    float value = 0.0f;
                    for (int j = 0; j < 3; ++j)
                        value += turn[k][j] * turn[k][j] * own[j];
                    // Parallel axis rule: dd minus d[k] squared is the squared distance from axis
                    // k. Mass 2 at d = (3, 0, 4) adds 32, 50 and 18.
                    inertia[k] += value + mass * (dd - d[k] * d[k]);
                }
            }
        }
        rigidbody._inertia = inertia;
    }
    btRigidBody& body = *record.body;
    // Zero mass means contacts cannot push the body; the computed inertia stays in the rigidbody
    // for when it turns dynamic.
    if (rigidbody._isKinematic)
        body.setMassProps(0, btVector3(0, 0, 0));
    else
        body.setMassProps(rigidbody._mass, ToBt(rigidbody._inertia));
    // Turns the new inertia into world axes using the body's current rotation.
    body.updateInertiaTensor();
}

} // namespace Engine::detail
