/*
 * Holds one static track mesh and a growing list of compound cars in a Bullet world and steps it
 * directly. The constructor copies the mesh into buffers that Bullet keeps pointing at, then
 * builds tree, seam data and body in that order. AddCar places each body at its centre of mass and
 * returns an index that the per-car methods take; Position undoes the shift. Step swaps in the
 * seam smoothing hook around the simulation, and the two counters read the manifolds it leaves
 * behind.
 */
#include "engine/physics/PhysicsBaseline.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/physics/detail/BulletConvert.h"

namespace Engine {

namespace {
// Keep in step with PhysicsScene: the point is to compare like with like.
constexpr btScalar SideFriction = 0.7745967f; // sqrt(0.6) a side, 0.6 a contact
// The track's mask names only cars and a car's mask names both groups, so cars meet the track and
// one another.
constexpr short TrackGroup = 1;
constexpr short CarGroup = 2;

// The seam smoothing PhysicsScene gives every contact with a mesh (its
// contact hook with default friction does nothing more).
bool SmoothSeams(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
    const btCollisionObjectWrapper* second, int partId, int index)
{
    // The wrapper holds the single triangle being tested while its object still holds the whole
    // mesh, hence the two different shape types. Bullet's adjustment takes the triangle's side
    // first, so the objects are passed in swapped order.
    if (second->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE
        && second->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(point, second, first, partId, index);
    return false;
}
} // namespace

// Members are destroyed in reverse order, so the order here matters: the world after the parts it
// refers to, and each shape after the data it points at.
struct PhysicsBaseline::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // Bullet reads these two buffers in place through raw pointers, so they must not grow or move
    // once `triangles` is made.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> trackShape;
    // The track shape keeps a pointer to this map, and the seam smoothing reads it through the
    // shape.
    btTriangleInfoMap trackEdges;
    std::unique_ptr<btRigidBody> track;

    struct Car {
        std::unique_ptr<btBoxShape> box;
        std::unique_ptr<btSphereShape> wheel;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        // Offset from the car's own origin to the body's origin, in the car's axes.
        btVector3 centerOfMass;
    };
    // A car's index is its handle; cars are only appended, so handles stay valid.
    std::vector<Car> cars;
};

PhysicsBaseline::PhysicsBaseline(const Mesh& track)
    : _impl(std::make_unique<Impl>())
{
    Impl& m = *_impl;
    m.world.setGravity(btVector3(0, -9.81f, 0));
    // With a threshold of 0, overlap is pushed apart by the split impulse however shallow it is,
    // so the correction adds no velocity to the bodies.
    m.world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Skips recomputing the bounds of inactive objects, which spares the static track on each
    // step.
    m.world.setForceUpdateAllAabbs(false);
    for (const Vector3& v : track.vertices)
        m.vertices.insert(m.vertices.end(), {v.x, v.y, v.z});
    for (std::uint32_t index : track.GetAllTriangles())
        m.indices.push_back(static_cast<int>(index));
    m.triangles = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(m.indices.size() / 3), m.indices.data(),
        3 * static_cast<int>(sizeof(int)), static_cast<int>(track.vertices.size()), m.vertices.data(),
        3 * static_cast<int>(sizeof(btScalar)));
    m.trackShape = std::make_unique<btBvhTriangleMeshShape>(m.triangles.get(), true, true);
    // Walks the triangles through the shape's tree, so the shape must have been built with one
    // (the last `true` above).
    btGenerateInternalEdgeInfo(m.trackShape.get(), &m.trackEdges);
    // Mass 0 makes the body static.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, m.trackShape.get());
    info.m_friction = SideFriction;
    m.track = std::make_unique<btRigidBody>(info);
    // Bullet calls the contact hook only when one of the two bodies has this flag; without it
    // SmoothSeams would not run.
    m.track->setCollisionFlags(m.track->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    m.world.addRigidBody(m.track.get(), TrackGroup, CarGroup);
}

// The bodies are members declared after the world and die before it, so they are taken out while
// they still exist.
PhysicsBaseline::~PhysicsBaseline()
{
    for (auto& car : _impl->cars)
        _impl->world.removeRigidBody(car.body.get());
    _impl->world.removeRigidBody(_impl->track.get());
}

int PhysicsBaseline::AddCar(const CarShape& shape, const Vector3& position)
{
    Impl::Car car;
    // Mass by volume as PhysicsScene spreads it, for the same centre of mass.
    const float boxVolume = shape.boxSize.x * shape.boxSize.y * shape.boxSize.z;
    // With the default shape the box has 4.8 m³ and each wheel about 0.18, so the centre lies at y
    // = (0.6 * 4.8 + 4 * 0.35 * 0.18) / 5.52, about 0.567; x and z cancel out.
    const float wheelVolume = 4.0f / 3.0f * 3.14159265f * shape.wheelRadius * shape.wheelRadius * shape.wheelRadius;
    Vector3 center = shape.boxCenter * boxVolume;
    for (const Vector3& wheel : shape.wheels)
        center += wheel * wheelVolume;
    center /= boxVolume + 4.0f * wheelVolume;
    car.centerOfMass = detail::ToBt(center);

    car.box = std::make_unique<btBoxShape>(detail::ToBt(shape.boxSize * 0.5f));
    car.wheel = std::make_unique<btSphereShape>(shape.wheelRadius);
    car.compound = std::make_unique<btCompoundShape>(true, 5);
    // Bullet takes a body's origin as its centre of mass, so each child is shifted back by that
    // offset. The four wheels share one sphere shape.
    car.compound->addChildShape(
        btTransform(btQuaternion::getIdentity(), detail::ToBt(shape.boxCenter) - car.centerOfMass), car.box.get());
    for (const Vector3& wheel : shape.wheels)
        car.compound->addChildShape(
            btTransform(btQuaternion::getIdentity(), detail::ToBt(wheel) - car.centerOfMass), car.wheel.get());
    btVector3 inertia = detail::ToBt(shape.inertia);
    if (inertia.isZero())
        car.compound->calculateLocalInertia(shape.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(shape.mass, nullptr, car.compound.get(), inertia);
    info.m_friction = SideFriction;
    car.body = std::make_unique<btRigidBody>(info);
    car.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::ToBt(position) + car.centerOfMass));
    car.body->forceActivationState(DISABLE_DEACTIVATION);
    _impl->world.addRigidBody(car.body.get(), CarGroup, TrackGroup | CarGroup);
    // Only the owning pointers move, so the addresses the world and the compound hold stay valid.
    _impl->cars.push_back(std::move(car));
    return static_cast<int>(_impl->cars.size()) - 1;
}

Vector3 PhysicsBaseline::Position(int car) const
{
    // A bad index throws, a negative one too, since the cast turns it into a huge number.
    const Impl::Car& c = _impl->cars.at(static_cast<std::size_t>(car));
    const btTransform& pose = c.body->getWorldTransform();
    // The offset turns with the body before it is taken off. An upright default car added at y = 1
    // has its body at about 1.567 and reads 1 again.
    return detail::FromBt(pose.getOrigin() - pose.getBasis() * c.centerOfMass);
}

Vector3 PhysicsBaseline::Velocity(int car) const
{
    // This is the velocity of the centre of mass, which differs from that of the car's origin
    // while the car spins.
    return detail::FromBt(_impl->cars.at(static_cast<std::size_t>(car)).body->getLinearVelocity());
}

void PhysicsBaseline::SetVelocity(int car, const Vector3& velocity)
{
    _impl->cars.at(static_cast<std::size_t>(car)).body->setLinearVelocity(detail::ToBt(velocity));
}

bool PhysicsBaseline::GroundRay(int car, float height, float length) const
{
    // Height and length run along the world's vertical however the car is tilted: height 1 and
    // length 3 end 2 m below the car's origin.
    const btVector3 from = detail::ToBt(Position(car) + Vector3(0.0f, height, 0.0f));
    const btVector3 to = from - btVector3(0, length, 0);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    // Like PhysicsWorld's queries: the backs of mesh triangles are not hit.
    callback.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    // Posing as a car satisfies the track's mask, and asking for the track alone keeps the ray
    // from hitting the car it starts in.
    callback.m_collisionFilterGroup = CarGroup;
    callback.m_collisionFilterMask = TrackGroup;
    _impl->world.rayTest(from, to, callback);
    return callback.hasHit();
}

int PhysicsBaseline::ContactPairs() const
{
    // A compound body's parts touch in manifolds of their own: count bodies.
    std::vector<std::pair<const void*, const void*>> pairs;
    btDispatcher& dispatcher = _impl->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        // Bullet keeps manifolds for pairs that are merely near each other; those hold no points.
        if (manifold->getNumContacts() == 0)
            continue;
        const void* a = manifold->getBody0();
        const void* b = manifold->getBody1();
        // Ordered by address, so that the same two bodies match whichever comes first. A car with
        // four wheels down counts once here but can count four times in Manifolds.
        const auto pair = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end())
            pairs.push_back(pair);
    }
    return static_cast<int>(pairs.size());
}

int PhysicsBaseline::Manifolds() const
{
    int manifolds = 0;
    btDispatcher& dispatcher = _impl->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
        manifolds += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0 ? 1 : 0;
    return manifolds;
}

void PhysicsBaseline::Step(float dt)
{
    // Bullet's contact hook is one for the whole process: ours for our step,
    // then the one that was there (a PhysicsWorld's) again.
    ContactAddedCallback previous = gContactAddedCallback;
    gContactAddedCallback = SmoothSeams;
    // With 0 substeps Bullet advances by the whole of dt in one step, without carrying over a
    // remainder or interpolating.
    _impl->world.stepSimulation(dt, 0, dt);
    gContactAddedCallback = previous;
}

} // namespace Engine
