/*
 * Keeps the local pose of each transform as the source and derives the world pose from it when
 * asked. Setters write local values and then call Changed, which takes a new stamp from the World
 * and marks the subtree stale; world getters go through Refresh, which brings the parent up to
 * date before combining the two poses. World setters convert their input into the parent's space
 * and store the result as local values. A transform without a parent has its place in the World's
 * list of roots, so reparenting and reordering edit that list as well. The caches are mutable, so
 * const getters may write to them.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace Engine {

Transform::Transform(Object& object)
    : _object(&object)
{
}

// --- hierarchy ------------------------------------------------------------------

void Transform::RemoveChild(Transform& child)
{
    // Removes just the list entry and ignores a child that is not listed; the child's own _parent
    // is left for the caller to set.
    auto it = std::find(_children.begin(), _children.end(), &child);
    if (it != _children.end())
        _children.erase(it);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    // The same parent changes nothing: sibling order, pose and stamp stay, and OnReparented is not
    // called.
    if (parent == _parent)
        return;
    World& world = _object->GetWorld();
    if (parent) {
        // Both checks come before the first change, so a throw leaves the hierarchy as it was.
        if (&parent->_object->GetWorld() != &world)
            throw std::invalid_argument("Transform::SetParent: the parent belongs to another world");
        // IsChildOf also counts the transform itself, so this covers parent == this. A cycle would
        // keep the loops that follow _parent up to the root from ending.
        if (parent->IsChildOf(*this))
            throw std::invalid_argument(
                "Transform::SetParent: '" + parent->_object->Name() + "' is this transform or lies below it");
    }

    Vector3 worldPosition;
    Quaternion worldRotation;
    Vector3 worldScale;
    // Must be read while _parent is still the old one. After the switch, a stale cache would be
    // rebuilt from the new parent and give a different pose.
    if (worldPositionStays) {
        worldPosition = Position();
        worldRotation = Rotation();
        worldScale = LossyScale();
    }

    world.DetachFromParent(*_object);
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
    else
        world._roots.push_back(_object);

    if (worldPositionStays) {
        if (parent) {
            // World is parent times local, so local is the parent's inverse applied to the world
            // value. With a parent at (0, 0, 5) turned 180 degrees about Y, world (1, 0, 0) is
            // offset by (1, 0, -5) and becomes local (-1, 0, 5).
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = Quaternion::Inverse(parent->Rotation()) * worldRotation;
            const Vector3 parentScale = parent->LossyScale();
            // A zero parent scale has no inverse, so the world value is taken as it is instead of
            // becoming infinite: 6 under a scale of 2 gives 3, under 0 it gives 6.
            auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
            _localScale = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                divide(worldScale.z, parentScale.z));
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when the local pose is kept, since the same local pose under another parent is
    // another world pose. It comes after _parent and the local fields are final.
    Changed();
    world.OnReparented(*_object);
}

Transform& Transform::Root()
{
    Transform* node = this;
    while (node->_parent)
        node = node->_parent;
    return *node;
}

const Transform& Transform::Root() const
{
    const Transform* node = this;
    while (node->_parent)
        node = node->_parent;
    return *node;
}

int Transform::SiblingIndex() const
{
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    const auto& roots = _object->GetWorld()._roots;
    auto it = std::find(roots.begin(), roots.end(), _object);
    return static_cast<int>(it - roots.begin());
}

namespace {
// The index counts places in the list after item has been taken out. In [A, B, C], moving A to 1
// leaves [B, C] and then gives [B, A, C]. An item that is not in the list changes nothing.
template <typename T> void MoveWithin(std::vector<T*>& list, T* item, int index)
{
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return;
    list.erase(it);
    // Clamped against the shortened list, where index == size appends; with three items, -5
    // becomes 0 and 9 becomes 2.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, item);
}
} // namespace

// Order among siblings does not enter the pose, so no stamp is taken and the caches stay valid.
void Transform::SetSiblingIndex(int index)
{
    if (_parent)
        MoveWithin(_parent->_children, this, index);
    else
        MoveWithin(_object->GetWorld()._roots, _object, index);
}

void Transform::SetAsLastSibling()
{
    // The full size is one past the last valid place; MoveWithin clamps it once the item has been
    // removed.
    SetSiblingIndex(static_cast<int>(_parent ? _parent->_children.size() : _object->GetWorld()._roots.size()));
}

// Takes one name off the path per round: "Body/Wheels" looks for "Body" among the children, then
// for "Wheels" below it. There is no backtracking, so if two children are called "Body", the
// second is not tried when the first has no "Wheels".
Transform* Transform::Find(std::string_view path) const
{
    const Transform* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty())
            continue; // tolerate "a//b" and a trailing slash
        const Transform* next = nullptr;
        for (const Transform* child : node->_children) {
            if (child->_object->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        node = next;
    }
    // The walk is const because the method is; the cast gives callers a transform they can change,
    // which may be this one when the path is empty.
    return const_cast<Transform*>(node);
}

bool Transform::IsChildOf(const Transform& parent) const
{
    for (const Transform* node = this; node; node = node->_parent) {
        if (node == &parent)
            return true;
    }
    return false;
}

// --- change tracking ----------------------------------------------------------

void Transform::Changed()
{
    // The stamp is taken even when the caches are already stale, so two changes without a read
    // between them both show in PoseStamp. Invalidate would return early on the second.
    _stamp = _object->GetWorld().NextPoseStamp();
    Invalidate();
}

void Transform::Invalidate()
{
    // Invariant: a stale transform has only stale descendants, so the walk can
    // stop at the first one that is already stale.
    if (_dirty)
        return;
    _dirty = true;
    _inverseDirty = true;
    for (Transform* child : _children)
        child->Invalidate();
}

// Descendants are not stamped when an ancestor moves; the newest stamp on the way to the root is
// looked up here instead. Own stamp 4, parent 9 and root 2 give 9. Reparenting takes a new stamp,
// so the result grows even when the old ancestors drop out.
std::uint64_t Transform::PoseStamp() const
{
    std::uint64_t stamp = 0;
    for (const Transform* node = this; node; node = node->_parent)
        stamp = std::max(stamp, node->_stamp);
    return stamp;
}

// Stops just before ancestor, so asking a transform about itself gives 0.
std::uint64_t Transform::PoseStampBelow(const Transform& ancestor) const
{
    std::uint64_t stamp = 0;
    for (const Transform* node = this; node && node != &ancestor; node = node->_parent)
        stamp = std::max(stamp, node->_stamp);
    return stamp;
}

void Transform::Refresh() const
{
    if (!_dirty)
        return;
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // Climbs until it meets a transform that is up to date. Clearing _dirty here while the
        // parent was still stale would break the invariant Invalidate relies on, and later changes
        // above would not reach this subtree.
        _parent->Refresh();
        _world = _parent->_world * local;
        _worldRotation = _parent->_worldRotation * _localRotation;
        // Multiplied axis by axis without regard to rotation, which is why LossyScale is inexact
        // below a rotated parent with uneven scale.
        _worldScale = Vector3::Scale(_parent->_worldScale, _localScale);
    } else {
        _world = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _dirty = false;
    // The inverse is left for WorldToLocalMatrix to compute, so reading a position does not pay
    // for it.
    _inverseDirty = true;
}

// --- local pose -------------------------------------------------------------------

void Transform::SetLocalPosition(const Vector3& position)
{
    _localPosition = position;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& rotation)
{
    // Stored at unit length, so that rounding errors in length do not build up over repeated turns
    // such as those from Rotate.
    _localRotation = rotation.Normalized();
    Changed();
}

Vector3 Transform::LocalEulerAngles() const
{
    return _localRotation.EulerAngles();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees)
{
    SetLocalRotation(Quaternion::Euler(degrees));
}

void Transform::SetLocalScale(const Vector3& scale)
{
    _localScale = scale;
    Changed();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    _localPosition = position;
    _localRotation = rotation.Normalized();
    // One call after both fields are written: one stamp and one walk through the subtree.
    Changed();
}

// --- world pose -------------------------------------------------------------------

Vector3 Transform::Position() const
{
    Refresh();
    return _world.MultiplyPoint3x4(Vector3::Zero());
}

void Transform::SetPosition(const Vector3& position)
{
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    Changed();
}

Quaternion Transform::Rotation() const
{
    Refresh();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    const Quaternion normalized = rotation.Normalized();
    // World rotation is parent times local, so the parent's inverse goes on the left: below a
    // parent at 90 degrees about Y, a wanted 120 is stored as 30.
    _localRotation = _parent ? (Quaternion::Inverse(_parent->Rotation()) * normalized).Normalized() : normalized;
    Changed();
}

Vector3 Transform::EulerAngles() const
{
    return Rotation().EulerAngles();
}

void Transform::SetEulerAngles(const Vector3& degrees)
{
    SetRotation(Quaternion::Euler(degrees));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    // The two calls do not disturb each other, since both convert through the parent and neither
    // changes it. Each takes its own stamp.
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const
{
    Refresh();
    return _worldScale;
}

Vector3 Transform::Forward() const
{
    return Rotation() * Vector3::Forward();
}
Vector3 Transform::Right() const
{
    return Rotation() * Vector3::Right();
}
Vector3 Transform::Up() const
{
    return Rotation() * Vector3::Up();
}

void Transform::SetForward(const Vector3& direction)
{
    if (direction.SqrMagnitude() == 0.0f)
        return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::Up()));
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    Refresh();
    return _world;
}

Matrix4x4 Transform::WorldToLocalMatrix() const
{
    // Has to come before the test below, because rebuilding _world is what marks the old inverse
    // as outdated.
    Refresh();
    if (_inverseDirty) {
        _worldInverse = _world.Inverse();
        _inverseDirty = false;
    }
    return _worldInverse;
}

// --- conversions ----------------------------------------------------------------

Vector3 Transform::TransformPoint(const Vector3& localPoint) const
{
    Refresh();
    return _world.MultiplyPoint3x4(localPoint);
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const
{
    return Rotation() * localDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const
{
    Refresh();
    return _world.MultiplyVector(localVector);
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const
{
    return WorldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const
{
    return Quaternion::Inverse(Rotation()) * worldDirection;
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const
{
    return WorldToLocalMatrix().MultiplyVector(worldVector);
}

// --- movement ---------------------------------------------------------------------

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    if (relativeTo == Space::Self)
        SetPosition(Position() + TransformDirection(translation));
    else
        SetPosition(Position() + translation);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo)
{
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's. The first can work on the local rotation directly; the second has to go through the
    // world rotation.
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo)
{
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees)
{
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Swings the offset from point: with point at the origin, (1, 0, 0) turned 90 degrees about up
    // lands on (0, 0, -1). Moving does not alter Rotation(), so the next line still reads the
    // original one.
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp)
{
    const Vector3 direction = worldPoint - Position();
    // A zero vector gives no direction to face, so the rotation is kept.
    if (direction.SqrMagnitude() == 0.0f)
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp)
{
    LookAt(target.Position(), worldUp);
}

} // namespace Engine
