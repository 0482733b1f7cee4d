#pragma once

// The physics world's bookkeeping behind the components. Included only by the
// physics .cpp files: it makes Bullet's types complete.

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/scene/SceneFwd.h"

namespace Engine::detail {

// Bullet multiplies the friction of the two sides, so each side carries the
// square root of the 0.6 every contact should have.
inline constexpr btScalar SideFriction = 0.7745967f;

struct BodyRecord;

// A mesh collider's triangles as Bullet reads them (our own copy, scaled).
struct CookedMesh {
    std::vector<btScalar> vertices; // x, y, z per vertex
    std::vector<int> indices; // three per triangle
    std::vector<int> sourceTriangle; // cooked triangle -> triangle of the mesh
    btTriangleIndexVertexArray array;
    // How each triangle meets its neighbours, so that contacts near a seam
    // inside a flat (or gently bent) surface get the surface's normal rather
    // than the edge's. The shape points at it; it lives as long as the shape.
    btTriangleInfoMap edges;
    // Cooked from the above (see MeshShapeCache); declared last, so it goes
    // before what it points at.
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    // The shape knows its bounds from the start; its tree and seam data are
    // built when physics first needs them (see MeshShapeCache).
    bool built = false;
    std::size_t bytes = 0; // memory held, estimated
};

// Per collider: its cooked shape and where it sits.
struct ColliderState {
    // The shape with the object's scale baked in (box half extents, sphere
    // radius, mesh vertices). Rebuilt when the scale or a parameter changes;
    // null when there is nothing to collide with (a mesh without triangles).
    // Shared: a mesh's cooked shape may serve several colliders (see
    // MeshShapeCache); then `mesh` owns it and `shape` points into it.
    std::shared_ptr<btCollisionShape> shape;
    std::shared_ptr<const CookedMesh> mesh;
    // For a mesh that is a part of a body's compound: an object outside the
    // world holding the mesh shape alone, through which the seam smoothing
    // finds the mesh's seam data (it reads the shape of the contact's object).
    std::unique_ptr<btCollisionObject> meshProxy;
    Vector3 builtScale{0.0f, 0.0f, 0.0f}; // lossy scale the shape was built for
    Vector3 scaledCenter; // the collider's centre offset times that scale
    float volume = 0.0f; // m^3 after scaling; 0 for meshes

    BodyRecord* record = nullptr; // the body it is part of, or its own record
    int childIndex = -1; // place in a body's compound
    // Pose relative to the owning Rigidbody's object (metres, unscaled frame).
    Vector3 relativePosition;
    Quaternion relativeRotation;
    std::uint64_t stamp = 0; // PoseStampBelow its body's transform when last read
    bool registered = false; // taking part (enabled on an active object)
};

// One Bullet collision object: a Rigidbody with all its colliders, a static
// collider, or a trigger collider.
struct BodyRecord {
    enum class Kind : std::uint8_t { Static, Rigid, Trigger };

    std::uint32_t id = 0; // creation order within the world; orders reports
    Kind kind = Kind::Static;
    Rigidbody* rigidbody = nullptr; // Rigid: the owner; Trigger: the body it rides on, if any
    Collider* collider = nullptr; // Static and Trigger: the one collider
    Object* object = nullptr; // receives reports: the Rigidbody's or the collider's object
    Transform* transform = nullptr; // the pose the body follows (that object's)

    std::unique_ptr<btRigidBody> body;
    // Rigid records always use a compound; the others only for a centre offset.
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> members; // Rigid: every collider of the body but triggers
    std::vector<Collider*> parts; // Rigid: the members with a shape; compound child i is parts[i]
    std::uint32_t partsVersion = 0; // grows whenever parts change

    Vector3 centerOfMass; // Rigid: in the object's unscaled local frame
    Vector3 ownerScale; // Rigid: the object's lossy scale when the parts were placed
    int layer = 0;
    std::uint64_t stamp = 0; // transform PoseStamp when last read or written
    bool inWorld = false;
    bool alive = true; // false once removed; memory kept until reports are done

    // Kinematic moves asked for the next step.
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;

    Vector3 velocityBeforeSolve; // for relative velocities in reports

    bool IsDynamic() const;
};

inline BodyRecord* RecordOf(const btCollisionObject* object)
{
    return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

} // namespace Engine::detail
