#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

// Set-up, records, colliders and bodies of PhysicsScene; shapes and mass are
// in PhysicsShapes.cpp, the per-step work in PhysicsStep.cpp.

namespace Engine::detail {

bool BodyRecord::IsDynamic() const
{
    return kind == Kind::Rigid && rigidbody && !rigidbody->IsKinematic();
}

// Decides which pairs Bullet looks at in detail. Runs inside Bullet's
// broad phase; it only reads records.
struct PhysicsScene::OverlapFilter final : btOverlapFilterCallback {
    explicit OverlapFilter(const PhysicsScene& owner)
        : scene(owner)
    {
    }
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const BodyRecord* a = RecordOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        const BodyRecord* b = RecordOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        return a && b && scene.PairWanted(*a, *b);
    }
    const PhysicsScene& scene;
};

// Bullet's dispatcher, which first lets mesh shapes that waited for their
// trees get them, once a pair of bodies reaches the narrow phase.
class PhysicsScene::Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const PhysicsScene& scene)
        : btCollisionDispatcher(configuration)
        , _scene(scene)
    {
    }
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override
    {
        const bool wanted = btCollisionDispatcher::needsCollision(body0, body1);
        if (wanted) {
            _scene.PrepareForNarrowPhase(*body0);
            _scene.PrepareForNarrowPhase(*body1);
        }
        return wanted;
    }

private:
    const PhysicsScene& _scene;
};

namespace {

// The collider a contact's side belongs to: for a part of a compound, the
// child the contact's wrapper chain passes through (Bullet wraps each child
// with its index, and a mesh child's triangles below it); otherwise the
// record's own collider. Null when nothing matches.
Collider* ColliderOf(const btCollisionObjectWrapper* side)
{
    const BodyRecord* record = RecordOf(side->getCollisionObject());
    if (!record)
        return nullptr;
    if (record->kind != BodyRecord::Kind::Rigid)
        return record->collider;
    const btCollisionShape* whole = side->getCollisionObject()->getCollisionShape();
    const btCollisionObjectWrapper* node = side;
    while (node->m_parent && node->m_parent->getCollisionShape() != whole)
        node = node->m_parent;
    if (!node->m_parent || node->getCollisionShape() == whole)
        return nullptr;
    const int child = node->m_index;
    if (child < 0 || child >= static_cast<int>(record->parts.size()))
        return nullptr;
    return record->parts[static_cast<std::size_t>(child)];
}

// A body sliding over a seam between two coplanar triangles would otherwise
// touch the seam's edge and be pushed sideways and up by its normal; the
// triangle info map built at cooking turns such normals back to the
// surface's. Convex-against-mesh manifolds always hold the mesh second, which
// is the side the adjustment reads. A mesh that is part of a body (a
// kinematic platform, a remote car's copy) is reached through its proxy,
// since the adjustment looks the mesh up on the contact's object.
void SmoothMeshSeams(btManifoldPoint& point, const btCollisionObjectWrapper* first,
    const btCollisionObjectWrapper* second, Collider* secondCollider, int partId, int index)
{
    if (second->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE)
        return;
    const int wholeType = second->getCollisionObject()->getCollisionShape()->getShapeType();
    if (wholeType == TRIANGLE_MESH_SHAPE_PROXYTYPE || wholeType == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(point, second, first, partId, index);
        return;
    }
    if (!secondCollider)
        return;
    const ColliderState& state = StateOf(*secondCollider);
    if (!state.meshProxy)
        return;
    const btCollisionObjectWrapper proxy(second->m_parent, second->getCollisionShape(), state.meshProxy.get(),
        second->getWorldTransform(), partId, index);
    btAdjustInternalEdgeContacts(point, &proxy, first, partId, index);
}

// Called by Bullet for each contact point it adds against a body flagged
// CF_CUSTOM_MATERIAL_CALLBACK (all of ours): smooths mesh seams and gives the
// point its colliders' friction. Pure function of the contact: stepping
// stays deterministic.
bool ContactMaterial(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
    const btCollisionObjectWrapper* second, int partId, int index)
{
    Collider* a = ColliderOf(first);
    Collider* b = ColliderOf(second);
    SmoothMeshSeams(point, first, second, b, partId, index);
    const float fa = a ? a->Friction() : Collider::DefaultFriction;
    const float fb = b ? b->Friction() : Collider::DefaultFriction;
    // Two default sides keep what the bodies say (tests may take friction
    // away on the bodies themselves).
    if (fa == Collider::DefaultFriction && fb == Collider::DefaultFriction)
        return false;
    point.m_combinedFriction = std::sqrt(fa) * std::sqrt(fb);
    return true;
}

} // namespace

// --- set-up ---------------------------------------------------------------------------

PhysicsScene::PhysicsScene(Layers& layers)
    : _layers(layers)
{
    _collides.fill(0xFFFFFFFFu);
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<Dispatcher>(_configuration.get(), *this);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(
        _dispatcher.get(), _broadphase.get(), _solver.get(), _configuration.get());
    // Gravity, forces and drag are integrated by us before each solve (see
    // IntegrateForces); Bullet only solves contacts and moves bodies.
    _world->setGravity(btVector3(0, 0, 0));
    // Push overlapping bodies apart by position only, never by velocity: a
    // body that sank into the road must not bounce off it.
    _world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Static scenery never moves by itself; we refresh its boxes when it does.
    _world->setForceUpdateAllAabbs(false);
    _filter = std::make_unique<OverlapFilter>(*this);
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Bullet keeps one such hook for the whole process; every world sets the same.
    gContactAddedCallback = ContactMaterial;
}

PhysicsScene::~PhysicsScene()
{
    // Normally every component has left already (a World frees its objects
    // before its subsystems); let any stragglers forget us.
    for (auto& record : _records) {
        RemoveFromWorld(*record);
        if (record->rigidbody && record->kind == BodyRecord::Kind::Rigid) {
            record->rigidbody->_record = nullptr;
            record->rigidbody->_physics = nullptr;
        }
    }
    for (Collider* collider : _colliders) {
        collider->_state->record = nullptr;
        collider->_state->registered = false;
        collider->_physics = nullptr;
    }
    _records.clear();
    _retired.clear();
}

bool PhysicsScene::LayersCollide(int a, int b) const
{
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count)
        return true;
    return ((_collides[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

void PhysicsScene::SetLayersCollide(int a, int b, bool collide)
{
    if (LayersCollide(a, b) == collide)
        return;
    const auto set = [&](int row, int column) {
        std::uint32_t& bits = _collides[static_cast<std::size_t>(row)];
        bits = collide ? (bits | (1u << column)) : (bits & ~(1u << column));
    };
    set(a, b);
    set(b, a);
    // Bullet caches which pairs it looks at: put the affected bodies back so
    // the filter is asked again.
    for (auto& record : _records) {
        if (record->layer == a || record->layer == b)
            Reinsert(*record);
    }
}

bool PhysicsScene::PairWanted(const BodyRecord& a, const BodyRecord& b) const
{
    if (!a.alive || !b.alive || !LayersCollide(a.layer, b.layer))
        return false;
    const bool triggerA = a.kind == BodyRecord::Kind::Trigger;
    const bool triggerB = b.kind == BodyRecord::Kind::Trigger;
    if (triggerA && triggerB)
        return false;
    // A body's own triggers do not see the body.
    if (a.rigidbody && a.rigidbody == b.rigidbody)
        return false;
    if (triggerA || triggerB)
        return a.rigidbody || b.rigidbody;
    return a.IsDynamic() || b.IsDynamic();
}

// --- records ----------------------------------------------------------------------------

BodyRecord& PhysicsScene::NewRecord(BodyRecord::Kind kind)
{
    auto record = std::make_unique<BodyRecord>();
    record->id = _nextId++;
    record->kind = kind;
    _records.push_back(std::move(record));
    return *_records.back();
}

void PhysicsScene::DestroyRecord(BodyRecord& record)
{
    RemoveFromWorld(record);
    _contacts.Forget(record);
    record.alive = false;
    record.body.reset();
    record.compound.reset();
    auto it = std::find_if(_records.begin(), _records.end(), [&](const auto& r) { return r.get() == &record; });
    if (it != _records.end()) {
        // Reports still being sent may point at it: keep the memory until they are done.
        _retired.push_back(std::move(*it));
        _records.erase(it);
    }
}

void PhysicsScene::FreeRetired()
{
    if (!_contacts.Dispatching())
        _retired.clear();
}

void PhysicsScene::InsertIntoWorld(BodyRecord& record)
{
    if (!record.body || record.inWorld || !record.alive)
        return;
    _world->addRigidBody(record.body.get());
    record.inWorld = true;
    if (!record.body->isStaticObject())
        record.body->activate(true);
}

void PhysicsScene::RemoveFromWorld(BodyRecord& record)
{
    if (!record.inWorld)
        return;
    WakeTouching(*record.body);
    _world->removeRigidBody(record.body.get());
    record.inWorld = false;
}

void PhysicsScene::Reinsert(BodyRecord& record)
{
    if (!record.inWorld)
        return;
    RemoveFromWorld(record);
    InsertIntoWorld(record);
}

void PhysicsScene::WakeTouching(const btCollisionObject& object)
{
    // Bodies asleep on something that changes must notice.
    const int count = _dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* other = nullptr;
        if (manifold->getBody0() == &object)
            other = manifold->getBody1();
        else if (manifold->getBody1() == &object)
            other = manifold->getBody0();
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

btTransform PhysicsScene::BodyTransformOf(const BodyRecord& record) const
{
    const Vector3 position = record.transform->Position();
    const Quaternion rotation = record.transform->Rotation();
    if (record.kind == BodyRecord::Kind::Rigid)
        return ToBt(position + rotation * record.centerOfMass, rotation);
    return ToBt(position, rotation);
}

// --- colliders ---------------------------------------------------------------------------

Rigidbody* PhysicsScene::OwnerOf(const Collider& collider) const
{
    for (const Transform* node = &collider.GetTransform(); node; node = node->Parent()) {
        Rigidbody* body = node->GetObject().GetComponent<Rigidbody>();
        if (body && body->_record && body->Enabled())
            return body;
    }
    return nullptr;
}

void PhysicsScene::AddCollider(Collider& collider)
{
    collider._state->registered = true;
    _colliders.push_back(&collider);
    Attach(collider);
}

void PhysicsScene::RemoveCollider(Collider& collider)
{
    Detach(collider);
    collider._state->registered = false;
    std::erase(_colliders, &collider);
}

void PhysicsScene::ColliderChanged(Collider& collider)
{
    ColliderState& state = *collider._state;
    if (!state.registered)
        return;
    // Bullet may still point at the old shape until the record is rebuilt.
    auto oldShape = std::move(state.shape);
    auto oldMesh = std::move(state.mesh);
    state.builtScale = Vector3::Zero();
    BodyRecord* record = state.record;
    if (!record) {
        Attach(collider);
        return;
    }
    if (record->kind == BodyRecord::Kind::Rigid)
        RebuildCompound(*record);
    else
        RebuildSingle(*record);
}

void PhysicsScene::ColliderKindChanged(Collider& collider)
{
    if (!collider._state->registered)
        return;
    Detach(collider);
    Attach(collider);
}

void PhysicsScene::Attach(Collider& collider)
{
    ColliderState& state = *collider._state;
    state.record = nullptr;
    state.childIndex = -1;
    // A collider of an object on its way out (destroyed, or being switched
    // off) waits for its OnDisable.
    if (collider.GetObject()->IsDestroyed() || !collider.GetObject()->ActiveInHierarchy())
        return;
    Rigidbody* owner = OwnerOf(collider);
    if (collider.IsTrigger()) {
        MakeSingleRecord(collider, BodyRecord::Kind::Trigger, owner);
        return;
    }
    if (owner) {
        BodyRecord& record = *owner->_record;
        record.members.push_back(&collider);
        state.record = &record;
        RebuildCompound(record);
        return;
    }
    MakeSingleRecord(collider, BodyRecord::Kind::Static, nullptr);
}

void PhysicsScene::Detach(Collider& collider)
{
    ColliderState& state = *collider._state;
    BodyRecord* record = state.record;
    state.record = nullptr;
    state.childIndex = -1;
    if (!record)
        return;
    if (record->kind == BodyRecord::Kind::Rigid) {
        std::erase(record->members, &collider);
        RebuildCompound(*record);
    } else {
        DestroyRecord(*record);
    }
}

void PhysicsScene::MakeSingleRecord(Collider& collider, BodyRecord::Kind kind, Rigidbody* ridesOn)
{
    BodyRecord& record = NewRecord(kind);
    record.collider = &collider;
    record.rigidbody = ridesOn;
    record.object = collider.GetObject();
    record.transform = &collider.GetTransform();
    collider._state->record = &record;
    RebuildSingle(record);
}

// --- rigidbodies ---------------------------------------------------------------------------

void PhysicsScene::AddRigidbody(Rigidbody& rigidbody)
{
    BodyRecord& record = NewRecord(BodyRecord::Kind::Rigid);
    record.rigidbody = &rigidbody;
    record.object = rigidbody.GetObject();
    record.transform = &rigidbody.GetTransform();
    rigidbody._record = &record;

    // Claim the colliders below that now belong to this body, triggers included.
    for (Collider* collider : rigidbody.GetObject()->GetComponentsInChildren<Collider>()) {
        if (!collider->_state->registered || OwnerOf(*collider) != &rigidbody)
            continue;
        Detach(*collider);
        if (collider->IsTrigger()) {
            Attach(*collider);
        } else {
            collider->_state->record = &record;
            record.members.push_back(collider);
        }
    }
    RebuildCompound(record);
    if (record.body) {
        record.body->setLinearVelocity(ToBt(rigidbody._velocity));
        record.body->setAngularVelocity(ToBt(rigidbody._angularVelocity));
    }
}

void PhysicsScene::RemoveRigidbody(Rigidbody& rigidbody)
{
    BodyRecord* record = rigidbody._record;
    if (!record)
        return;
    if (record->body) {
        rigidbody._velocity = FromBt(record->body->getLinearVelocity());
        rigidbody._angularVelocity = FromBt(record->body->getAngularVelocity());
    }
    std::vector<Collider*> members = std::move(record->members);
    record->members.clear();
    DestroyRecord(*record);
    rigidbody._record = nullptr;
    // Its colliders go to the next body up, or become scenery.
    for (Collider* collider : members)
        Attach(*collider);
    std::vector<Collider*> riders;
    for (auto& other : _records) {
        if (other->kind == BodyRecord::Kind::Trigger && other->rigidbody == &rigidbody)
            riders.push_back(other->collider);
    }
    for (Collider* collider : riders) {
        Detach(*collider);
        Attach(*collider);
    }
}

void PhysicsScene::ApplyMode(BodyRecord& record)
{
    Rigidbody& rigidbody = *record.rigidbody;
    btRigidBody& body = *record.body;
    int flags
        = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rigidbody._isKinematic)
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Every contact passes our material hook (see ContactMaterial).
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    body.setCollisionFlags(flags);
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
    body.setDamping(0, 0);
    ApplyMassProperties(record);
    const unsigned c = rigidbody._constraints;
    body.setLinearFactor(
        btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1, (c & FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(
        btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1, (c & FreezeRotationZ) ? 0 : 1));
    if (rigidbody._isKinematic || !rigidbody._sleepingAllowed)
        body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION)
        body.forceActivationState(ACTIVE_TAG);
    body.activate(true);
}

void PhysicsScene::MassChanged(Rigidbody& rigidbody)
{
    BodyRecord* record = rigidbody._record;
    if (!record || !record->body)
        return;
    const bool centreMoves = rigidbody._customCenterOfMass ? !(rigidbody._centerOfMass == record->centerOfMass) : true;
    if (centreMoves)
        RebuildCompound(*record);
    else
        ApplyMassProperties(*record);
}

void PhysicsScene::ModeChanged(Rigidbody& rigidbody)
{
    BodyRecord* record = rigidbody._record;
    if (!record || !record->body)
        return;
    btRigidBody& body = *record->body;
    if (body.isKinematicObject() != rigidbody._isKinematic) {
        // Dynamic and kinematic bodies meet different partners: re-enter the world.
        RemoveFromWorld(*record);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        record->hasMovePosition = record->hasMoveRotation = false;
        ApplyMode(*record);
        const btTransform pose = BodyTransformOf(*record);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
        InsertIntoWorld(*record);
        return;
    }
    ApplyMode(*record);
}

void PhysicsScene::Teleport(Rigidbody& rigidbody, const Vector3& position, const Quaternion& rotation)
{
    Transform& transform = rigidbody.GetTransform();
    transform.SetPositionAndRotation(position, rotation);
    BodyRecord* record = rigidbody._record;
    if (!record || !record->body)
        return;
    record->hasMovePosition = record->hasMoveRotation = false;
    const btTransform pose = BodyTransformOf(*record);
    record->body->setWorldTransform(pose);
    record->body->setInterpolationWorldTransform(pose);
    record->stamp = transform.PoseStamp();
    if (record->inWorld) {
        _world->updateSingleAabb(record->body.get());
        record->body->activate(true);
    }
}

} // namespace Engine::detail
