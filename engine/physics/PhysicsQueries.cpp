/*
 * Answers ray, sphere sweep and box overlap queries against the scene's Bullet world. Each query
 * checks its input, then hands Bullet a callback that works in two stages. Before an object's
 * shape is tested, needsCollision drops it by liveness, trigger setting and layer, or gets it
 * ready. For each contact found, addSingleResult maps Bullet's shape indices to a collider through
 * HitCollider and checks that collider's own layer. The callbacks live on the stack for one call
 * and gather the results there.
 */
#include "engine/physics/detail/PhysicsQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/Object.h"

namespace Engine::detail {

namespace {

// Bullet needs an end point; nothing in a race is further than this (metres).
constexpr float LongestRay = 1.0e5f;

// A coarse test for a whole body, made before its shape is looked at. A rigid body passes if one
// of its parts is on a wanted layer, so hits on its other parts still have to be sorted out by
// LayerAllowed.
bool Visible(const BodyRecord* record, const QueryFilter& filter)
{
    if (!record || !record->alive)
        return false;
    if (record->kind == BodyRecord::Kind::Trigger && filter.triggers == QueryTriggerInteraction::Ignore)
        return false;
    if (record->kind != BodyRecord::Kind::Rigid)
        return (filter.layers & Layers::MaskOf(record->object->Layer())) != 0;
    for (const Collider* part : record->parts) {
        if (filter.layers & Layers::MaskOf(part->GetObject()->Layer()))
            return true;
    }
    return false;
}

// Whether the query looks at the proxy's object; one it looks at gets its
// mesh trees first if they still wait for them.
bool VisibleProxy(const PhysicsScene& scene, const btBroadphaseProxy* proxy, const QueryFilter& filter)
{
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!Visible(RecordOf(object), filter))
        return false;
    // Must happen before returning true, as Bullet goes on to test the shape at once. Coming after
    // the filter, it spares objects the query ignores.
    scene.PrepareForNarrowPhase(*object);
    return true;
}

// Which collider of the record a query hit. Bullet tells compound children
// apart by index (shape part -1); a triangle mesh reports its triangle.
Collider* HitCollider(const BodyRecord& record, int shapePart, int index, int& triangle)
{
    // Stays -1 unless a mesh triangle was hit; callers pass it on as the hit's triangle index.
    triangle = -1;
    Collider* collider = nullptr;
    if (record.kind != BodyRecord::Kind::Rigid) {
        collider = record.collider;
        if (shapePart >= 0)
            triangle = index;
    } else if (shapePart == -1 && index >= 0 && index < static_cast<int>(record.parts.size())) {
        // Relies on the compound's children being in the same order as `parts`.
        collider = record.parts[static_cast<std::size_t>(index)];
    } else if (!record.parts.empty()) {
        // A mesh child reported its own triangle: it is the body's mesh part.
        triangle = index;
        // Takes the first part with a mesh. If there is none, the first part stands in, and the
        // lookup below sets the triangle back to -1.
        collider = record.parts.front();
        for (Collider* part : record.parts) {
            if (StateOf(*part).mesh) {
                collider = part;
                break;
            }
        }
    }
    if (collider && triangle >= 0) {
        // Bullet counts triangles of the cooked mesh, while callers want those of the source mesh.
        // With sourceTriangle {0, 2, 5}, cooked triangle 1 becomes 2, and an index of 3 is out of
        // range and becomes -1.
        const CookedMesh* mesh = StateOf(*collider).mesh.get();
        triangle = mesh && triangle < static_cast<int>(mesh->sourceTriangle.size())
            ? mesh->sourceTriangle[static_cast<std::size_t>(triangle)]
            : -1;
    }
    return collider;
}

// The fine test after Visible: if a rigid body has a box on layer A and a sphere on layer B, a
// query for B gets the body past Visible, but a hit on the box is dropped here. A null collider is
// refused too, so MakeHit can rely on having one.
bool LayerAllowed(const Collider* collider, const QueryFilter& filter)
{
    return collider && (filter.layers & Layers::MaskOf(collider->GetObject()->Layer())) != 0;
}

RaycastHit MakeHit(Collider* collider, const btVector3& point, const btVector3& normal, float distance, int triangle)
{
    RaycastHit hit;
    hit.point = FromBt(point);
    // A near-zero normal is passed on as it is, since scaling it to unit length would divide by
    // almost zero.
    hit.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
    hit.distance = distance;
    hit.collider = collider;
    hit.rigidbody = collider->AttachedRigidbody();
    hit.triangleIndex = triangle;
    return hit;
}

// Rays: every hit passes through here; `keepAll` collects the nearest hit of
// each collider, otherwise only the nearest overall is kept.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    RayCallback(const PhysicsScene& scene, const btVector3& from, const btVector3& to, float length,
        QueryFilter queryFilter, bool all)
        : scene(scene)
        , from(from)
        , to(to)
        , length(length)
        , filter(queryFilter)
        , keepAll(all)
    {
        // Queries do not hit the back of a mesh triangle (see MeshCollider).
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Replaces Bullet's group and mask test altogether; the query's filter alone decides.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return VisibleProxy(scene, proxy, filter); }

    // The value returned is the fraction of the ray Bullet still searches, so returning the old
    // one leaves a hit without effect on the rest of the search.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const BodyRecord* record = RecordOf(result.m_collisionObject);
        int triangle = -1;
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_shapePart : -1;
        // Without shape info, part -1 and index 0 make HitCollider choose a rigid body's first
        // part, or the record's own collider with no triangle.
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        Collider* collider = record ? HitCollider(*record, part, index, triangle) : nullptr;
        if (!LayerAllowed(collider, filter))
            return m_closestHitFraction; // as if it were not there
        // Bullet gives some normals in the object's own axes; only the rotation is applied, as a
        // direction has no position.
        const btVector3 normal = normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const btScalar fraction = result.m_hitFraction;
        // The fraction runs from 0 to 1 along the ray: 0.5 of a 100 m ray is a hit at 50 m.
        RaycastHit hit = MakeHit(collider, from.lerp(to, fraction), normal, fraction * length, triangle);
        if (keepAll) {
            // A mesh can be hit in several triangles, in no order of distance, so the nearest is
            // kept for each collider.
            auto same
                = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == collider; });
            if (same == hits.end())
                hits.push_back(hit);
            else if (hit.distance < same->distance)
                *same = hit;
            m_collisionObject = result.m_collisionObject;
            return m_closestHitFraction; // keep looking along the whole ray
        }
        // Drawing the limit in makes Bullet skip whatever lies beyond it, so a later hit is nearer
        // and simply replaces this one.
        m_closestHitFraction = fraction;
        m_collisionObject = result.m_collisionObject;
        hits.assign(1, hit);
        return fraction;
    }

    const PhysicsScene& scene;
    btVector3 from, to;
    float length;
    QueryFilter filter;
    bool keepAll;
    // Holds at most one hit when `keepAll` is false, otherwise one per collider, unsorted.
    std::vector<RaycastHit> hits;
};

// Keeps the nearest hit of a moving sphere. Its fractions measure the path of the sphere's centre.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsScene& scene, float length, QueryFilter queryFilter)
        : scene(scene)
        , length(length)
        , filter(queryFilter)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return VisibleProxy(scene, proxy, filter); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        // Shapes the sphere already overlaps at the start are not hits.
        if (result.m_hitFraction <= btScalar(0))
            return m_closestHitFraction;
        const BodyRecord* record = RecordOf(result.m_hitCollisionObject);
        int triangle = -1;
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_shapePart : -1;
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        Collider* collider = record ? HitCollider(*record, part, index, triangle) : nullptr;
        // The fraction is compared here as well, so a farther hit reported late cannot replace a
        // nearer one.
        if (!LayerAllowed(collider, filter) || result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        m_closestHitFraction = result.m_hitFraction;
        // Despite its name, Bullet's m_hitPointLocal is in world space. The distance is how far
        // the sphere's centre travels: with radius 0.5, starting 2 m above a floor and moving
        // down, it is 1.5.
        hit = MakeHit(collider, result.m_hitPointLocal, normal, result.m_hitFraction * length, triangle);
        return result.m_hitFraction;
    }

    const PhysicsScene& scene;
    float length;
    QueryFilter filter;
    std::optional<RaycastHit> hit;
};

// Gathers each touched collider once, however many contact points it has.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const PhysicsScene& scene, const btCollisionObject& probe, QueryFilter queryFilter)
        : scene(scene)
        , probe(probe)
        , filter(queryFilter)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        return proxy->m_clientObject != &probe && VisibleProxy(scene, proxy, filter);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0, int index0,
        const btCollisionObjectWrapper* wrap1, int part1, int index1) override
    {
        // Bullet also reports points where the shapes are close but still apart; a positive
        // distance is such a gap.
        if (point.getDistance() > btScalar(0))
            return 0;
        // Bullet may put the probe on either side of the pair, so the record, part and index must
        // all come from the other one.
        const bool probeFirst = wrap0->getCollisionObject() == &probe;
        const BodyRecord* record = RecordOf((probeFirst ? wrap1 : wrap0)->getCollisionObject());
        if (!record)
            return 0;
        int triangle = -1;
        // Compound children come with shape part -1 and their index.
        Collider* collider = HitCollider(*record, probeFirst ? part1 : part0, probeFirst ? index1 : index0, triangle);
        if (LayerAllowed(collider, filter) && std::find(found.begin(), found.end(), collider) == found.end())
            found.push_back(collider);
        return 0;
    }

    const PhysicsScene& scene;
    const btCollisionObject& probe;
    QueryFilter filter;
    std::vector<Collider*> found;
};

// Turns a query into end points for Bullet and returns false when there is nothing to search, in
// which case the outputs must not be used.
bool RayEnds(
    const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from, btVector3& to, float& length)
{
    const Vector3 unit = direction.Normalized();
    // Written as !(x > 0) so that NaN is refused along with zero and negative distances. An
    // infinity or NaN in one coordinate carries through the sum, so one check covers all three.
    if (unit == Vector3::Zero() || !(maxDistance > 0.0f) || !std::isfinite(origin.x + origin.y + origin.z))
        return false;
    // An infinite distance is allowed and becomes LongestRay. Callers need this clamped length,
    // since Bullet's fractions are relative to it.
    length = std::min(maxDistance, LongestRay);
    from = ToBt(origin);
    to = ToBt(origin + unit * length);
    return true;
}

} // namespace

std::optional<RaycastHit> RaycastClosest(
    const PhysicsScene& scene, const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter)
{
    btVector3 from, to;
    float length = 0.0f;
    if (!RayEnds(origin, direction, maxDistance, from, to, length))
        return std::nullopt;
    RayCallback callback(scene, from, to, length, filter, false);
    scene.CollisionWorld().rayTest(from, to, callback);
    if (callback.hits.empty())
        return std::nullopt;
    return callback.hits.front();
}

std::vector<RaycastHit> RaycastEvery(
    const PhysicsScene& scene, const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter)
{
    btVector3 from, to;
    float length = 0.0f;
    if (!RayEnds(origin, direction, maxDistance, from, to, length))
        return {};
    RayCallback callback(scene, from, to, length, filter, true);
    scene.CollisionWorld().rayTest(from, to, callback);
    // Bullet visits objects in the order of its tree, not by distance.
    std::sort(callback.hits.begin(), callback.hits.end(),
        [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // A member of a local object is not moved on return by itself; without std::move the vector
    // would be copied.
    return std::move(callback.hits);
}

std::optional<RaycastHit> SweepSphere(const PhysicsScene& scene, const Vector3& origin, float radius,
    const Vector3& direction, float maxDistance, QueryFilter filter)
{
    btVector3 from, to;
    float length = 0.0f;
    // The same form of test refuses a NaN radius.
    if (!RayEnds(origin, direction, maxDistance, from, to, length) || !(radius > 0.0f))
        return std::nullopt;
    btSphereShape sphere(radius);
    SweepCallback callback(scene, length, filter);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    scene.CollisionWorld().convexSweepTest(&sphere, start, end, callback);
    return callback.hit;
}

std::vector<Collider*> OverlapBox(const PhysicsScene& scene, const Vector3& center, const Vector3& halfExtents,
    const Quaternion& rotation, QueryFilter filter)
{
    // Negative half extents count as their size.
    const Vector3 half(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
    if (!std::isfinite(half.x + half.y + half.z + center.x + center.y + center.z))
        return {};
    // A flat box gets at least 0.1 mm of half thickness, so it keeps some volume to test with.
    btBoxShape box(ToBt(Vector3::Max(half, Vector3(1e-4f, 1e-4f, 1e-4f))));
    // The margin is at most a quarter of the thinnest half extent, so that it cannot swallow a
    // thin box: 0.02 gives 0.005, while 0.2 would give 0.05 and is held to 0.04.
    box.setMargin(std::min(btScalar(0.04), btScalar(0.25) * std::max(std::min({half.x, half.y, half.z}), 1e-4f)));
    // The probe is not added to the world; contactTest only needs its shape and pose during the
    // call.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(ToBt(center, rotation.Normalized()));
    OverlapCallback callback(scene, probe, filter);
    // contactTest is logically const: it only reads the world.
    const_cast<btCollisionWorld&>(scene.CollisionWorld()).contactTest(&probe, callback);
    return std::move(callback.found);
}

} // namespace Engine::detail
