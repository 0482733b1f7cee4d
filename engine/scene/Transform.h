#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneFwd.h"

namespace Engine {

// Which frame Translate and Rotate read their argument in.
enum class Space { World, Self };

// The pose of an Object and its place in the hierarchy. Every object has
// exactly one, reached with Object::GetTransform() (and back with
// GetObject()). Positions in metres, angles in degrees; "local" values are
// relative to the parent, the others to the world. Euler angles are applied
// Z, then X, then Y.
class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return *_object; }

    // --- hierarchy ----------------------------------------------------------
    // nullptr at the top of the scene.
    Transform* Parent() const { return _parent; }
    // Moves this transform under parent (nullptr: to the top of the scene) as
    // its last child. worldPositionStays keeps the world pose (the local pose
    // is recomputed); otherwise the local pose is kept. Throws
    // std::invalid_argument when parent is this transform, one of its
    // descendants, or belongs to another world.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    const Transform& Root() const;

    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    // Place among the parent's children (or among the top-level objects).
    int SiblingIndex() const;
    void SetSiblingIndex(int index); // clamped to the valid range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The descendant at a path of child names, "Body/Wheels/FrontLeft" (the
    // first child of each name, active or not); an empty path is this
    // transform; nullptr when nothing matches.
    Transform* Find(std::string_view path) const;
    // True when this is parent or lies below it.
    bool IsChildOf(const Transform& parent) const;

    // --- local pose -----------------------------------------------------------
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // --- world pose -----------------------------------------------------------
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // The world scale as the product of the local scales up the chain (exact
    // unless a rotated parent is scaled unevenly).
    Vector3 LossyScale() const;

    // The world axes of this transform.
    Vector3 Forward() const; // local +Z
    Vector3 Right() const; // local +X
    Vector3 Up() const; // local +Y
    // Turns the transform so that Forward() points along direction (up stays
    // as near world up as it can). A zero direction is ignored.
    void SetForward(const Vector3& direction);

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    // --- conversions between local and world space ---------------------------
    Vector3 TransformPoint(const Vector3& localPoint) const; // position, rotation and scale
    Vector3 TransformDirection(const Vector3& localDirection) const; // rotation only
    Vector3 TransformVector(const Vector3& localVector) const; // rotation and scale
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

    // --- movement ---------------------------------------------------------------
    // Moves by translation, read along this transform's axes (Space::Self) or
    // the world's.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    // Turns by Euler angles (Z, X, Y), about this transform's axes or the world's.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    // Turns about a world axis through a world point, moving the position too.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    // Turns so that Forward() points at the world point, with Up() as near
    // worldUp as it can; a target at the position itself is ignored.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up());

    // Grows whenever this transform's world pose may have changed (its own
    // pose, an ancestor's pose or its parent changed). Compare with a stored
    // value to find out whether to re-read the pose (physics, rendering).
    std::uint64_t PoseStamp() const;
    // The same for the way from this transform up to `ancestor`, which is
    // left out: grows when a local pose on that way changes or a transform on
    // it gets another parent, not when `ancestor` or anything above it moves.
    // Walks to the root when `ancestor` is not above.
    std::uint64_t PoseStampBelow(const Transform& ancestor) const;

private:
    friend class Object;
    friend class World;
    explicit Transform(Object& object);

    void Changed(); // own local pose changed
    void Invalidate(); // world cache of this subtree is stale
    void Refresh() const;
    void RemoveChild(Transform& child);

    Object* _object;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
    std::uint64_t _stamp = 0;

    // World pose, recomputed on demand after a change above or here.
    mutable bool _dirty = true;
    mutable bool _inverseDirty = true;
    mutable Matrix4x4 _world;
    mutable Matrix4x4 _worldInverse;
    mutable Quaternion _worldRotation;
    mutable Vector3 _worldScale;
};

} // namespace Engine
