/*
 * Holds one body's settings, stored velocity and queued pushes, and hands them to the physics
 * scene, which runs the matching Bullet body. While no Bullet body exists, velocity lives in plain
 * fields and the pose in the object's Transform; once there is one, both are read from it.
 * Velocity writes reach Bullet at once, while forces and move targets are only noted down for a
 * later step. Enabling registers the body and disabling or destroying it takes it out, so methods
 * test _physics or _record before using them.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsScene.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
constexpr std::string_view LogTag = "Physics";
constexpr float LightestMass = 1e-7f;

// The finite test is there for infinity, which would pass the comparison with 0; so -1, NaN and
// infinity all become 0.
float NonNegative(float value)
{
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

bool Finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quaternion& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
} // namespace

// One NaN would spread through the whole simulation: refuse it at the door.
template <typename Value> bool Rigidbody::Accepts(const Value& value, const char* what) const
{
    if (Finite(value))
        return true;
    // A component may have no object yet, so the name falls back to an empty string.
    Log::Warning(LogTag,
        fmt::format(
            "\"{}\": {} ignored, it is not a finite number", GetObject() ? GetObject()->Name() : std::string(), what));
    return false;
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody()
{
    // OnDisable clears _physics, so a body that was disabled first is not removed a second time.
    if (_physics)
        _physics->Scene().RemoveRigidbody(*this);
}

// --- lifecycle ---------------------------------------------------------------------------

void Rigidbody::OnEnable()
{
    // A second enable must not register the body twice.
    if (_physics)
        return;
    _physics = &PhysicsWorld::Get(GetWorld());
    _physics->Scene().AddRigidbody(*this);
}

void Rigidbody::OnDisable()
{
    if (!_physics)
        return;
    // The removal goes through _physics, so the pointer is cleared only afterwards. From then on
    // the setters just store their values.
    _physics->Scene().RemoveRigidbody(*this);
    _physics = nullptr;
}

// --- body --------------------------------------------------------------------------------

void Rigidbody::SetMass(float mass)
{
    // Unlike Accepts, this replaces a bad value instead of keeping the old one: -3 becomes 1e-7
    // kg. Zero must not pass either, since Bullet takes a mass of 0 to mean a static body.
    if (!std::isfinite(mass) || mass <= 0.0f) {
        Log::Warning(LogTag,
            fmt::format("\"{}\": mass {} is not a positive number; using {} kg",
                GetObject() ? GetObject()->Name() : std::string(), mass, LightestMass));
        mass = LightestMass;
    }
    _mass = mass;
    if (_physics)
        _physics->Scene().MassChanged(*this);
}

void Rigidbody::SetDrag(float drag)
{
    _drag = NonNegative(drag);
}

void Rigidbody::SetAngularDrag(float angularDrag)
{
    _angularDrag = NonNegative(angularDrag);
}

void Rigidbody::SetIsKinematic(bool isKinematic)
{
    // Setting the same mode again must not stop the body or drop its queued forces, which the
    // lines below would do.
    if (_isKinematic == isKinematic)
        return;
    _isKinematic = isKinematic;
    // Velocity and queued forces are cleared before ModeChanged, so the scene finds these fields
    // already at rest and no old push comes out after the switch.
    _velocity = Vector3::Zero();
    _angularVelocity = Vector3::Zero();
    _pending = {};
    if (_physics)
        _physics->Scene().ModeChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    _useGravity = useGravity;
    // Bullet does not move a sleeping body, so one that dozed off without gravity would keep
    // hanging after it is switched on.
    WakeUp();
}

Vector3 Rigidbody::CenterOfMass() const
{
    return _centerOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& localCenter)
{
    if (!Accepts(localCenter, "centre of mass"))
        return;
    // The flag marks the value as set by hand and must be in place before MassChanged runs.
    _customCenterOfMass = true;
    _centerOfMass = localCenter;
    if (_physics)
        _physics->Scene().MassChanged(*this);
}

void Rigidbody::ResetCenterOfMass()
{
    // Only the flag is dropped here. The old value stays in _centerOfMass until the scene works
    // out a new one, so without a scene CenterOfMass() still returns it.
    _customCenterOfMass = false;
    if (_physics)
        _physics->Scene().MassChanged(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const
{
    // The object's scale is left out on purpose, as the local centre is kept unscaled. At height
    // 50, unturned, a local centre of (0, -0.5, 0) gives 49.5.
    return Position() + Rotation() * _centerOfMass;
}

Vector3 Rigidbody::InertiaTensor() const
{
    return _inertia;
}

void Rigidbody::SetInertiaTensor(const Vector3& diagonal)
{
    _customInertia = true;
    // Each component is cleaned by itself, so one bad axis becomes 0 and the other two are kept.
    _inertia = Vector3(NonNegative(diagonal.x), NonNegative(diagonal.y), NonNegative(diagonal.z));
    if (_physics)
        _physics->Scene().MassChanged(*this);
}

void Rigidbody::ResetInertiaTensor()
{
    _customInertia = false;
    if (_physics)
        _physics->Scene().MassChanged(*this);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond)
{
    _maxAngularVelocity = NonNegative(radiansPerSecond);
}

void Rigidbody::SetConstraints(unsigned constraints)
{
    // Bits outside FreezeAll are masked off.
    _constraints = constraints & FreezeAll;
    if (_physics)
        _physics->Scene().ModeChanged(*this);
}

// --- sleeping ----------------------------------------------------------------------------

void Rigidbody::SetSleepingAllowed(bool allowed)
{
    if (_sleepingAllowed == allowed)
        return;
    _sleepingAllowed = allowed;
    if (_physics)
        _physics->Scene().ModeChanged(*this);
}

bool Rigidbody::IsSleeping() const
{
    // A body that is not registered counts as awake.
    return _record && _record->body && _record->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp()
{
    // activate also restarts Bullet's deactivation timer, so the body has to be quiet for the full
    // time again before it sleeps.
    if (_record && _record->body && !_isKinematic)
        _record->body->activate(true);
}

void Rigidbody::Sleep()
{
    if (!_record || !_record->body || _isKinematic || !_sleepingAllowed)
        return;
    // Bullet keeps the velocity of a sleeping body, so it is zeroed first; otherwise the old
    // motion would resume on waking.
    _record->body->setLinearVelocity(btVector3(0, 0, 0));
    _record->body->setAngularVelocity(btVector3(0, 0, 0));
    _record->body->setActivationState(ISLAND_SLEEPING);
}

// --- velocity --------------------------------------------------------------------------------

Vector3 Rigidbody::Velocity() const
{
    return _record && _record->body ? detail::FromBt(_record->body->getLinearVelocity()) : _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    if (_isKinematic || !Accepts(velocity, "velocity"))
        return;
    if (_record && _record->body) {
        // The linear factor is multiplied in axis by axis, so an axis whose factor is 0 gets no
        // velocity.
        _record->body->setLinearVelocity(detail::ToBt(velocity) * _record->body->getLinearFactor());
        _record->body->activate(true);
    } else {
        _velocity = velocity;
    }
}

Vector3 Rigidbody::AngularVelocity() const
{
    return _record && _record->body ? detail::FromBt(_record->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity)
{
    if (_isKinematic || !Accepts(angularVelocity, "angular velocity"))
        return;
    // The cap shortens the vector and keeps its axis: with the limit at 7, (0, 20, 0) is scaled by
    // 0.35 to (0, 7, 0).
    Vector3 value = angularVelocity;
    const float spin = value.Magnitude();
    if (spin > _maxAngularVelocity && spin > 0.0f)
        value *= _maxAngularVelocity / spin;
    if (_record && _record->body) {
        _record->body->setAngularVelocity(detail::ToBt(value) * _record->body->getAngularFactor());
        _record->body->activate(true);
    } else {
        _angularVelocity = value;
    }
}

Vector3 Rigidbody::LocalVelocity() const
{
    // The inverse rotation takes world axes to the body's own: after a yaw of 90 degrees, a world
    // velocity of 10 along z reads as -10 along local x.
    return Quaternion::Inverse(Rotation()) * Velocity();
}

void Rigidbody::SetLocalVelocity(const Vector3& velocity)
{
    SetVelocity(Rotation() * velocity);
}

Vector3 Rigidbody::LocalAngularVelocity() const
{
    return Quaternion::Inverse(Rotation()) * AngularVelocity();
}

void Rigidbody::SetLocalAngularVelocity(const Vector3& angularVelocity)
{
    SetAngularVelocity(Rotation() * angularVelocity);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const
{
    // The arm starts at the centre of mass, not at the object's origin. Spinning at (0, 2, 0), a
    // point 0.5 m along x gains (0, 0, -1) m/s.
    return Velocity() + Vector3::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

// --- pose ----------------------------------------------------------------------------------------

Vector3 Rigidbody::Position() const
{
    if (!_record || !_record->body)
        return GetTransform().Position();
    const btTransform& pose = _record->body->getWorldTransform();
    // Bullet's body origin sits at the centre of mass, so the turned offset is taken off to get
    // the object's position. The offset comes from the record, which belongs to the Bullet body,
    // not from _centerOfMass.
    return detail::FromBt(pose.getOrigin()) - Rotation() * _record->centerOfMass;
}

Quaternion Rigidbody::Rotation() const
{
    if (!_record || !_record->body)
        return GetTransform().Rotation();
    return detail::FromBt(_record->body->getWorldTransform().getRotation()).Normalized();
}

void Rigidbody::SetPosition(const Vector3& position)
{
    if (!Accepts(position, "position"))
        return;
    // Teleport takes a whole pose, so the half that does not change is read back and passed along.
    if (_physics)
        _physics->Scene().Teleport(*this, position, Rotation());
    else
        GetTransform().SetPosition(position);
}

void Rigidbody::SetRotation(const Quaternion& rotation)
{
    if (!Accepts(rotation, "rotation"))
        return;
    if (_physics)
        _physics->Scene().Teleport(*this, Position(), rotation.Normalized());
    else
        GetTransform().SetRotation(rotation);
}

void Rigidbody::MovePosition(const Vector3& position)
{
    if (!Accepts(position, "move target"))
        return;
    if (!_record) {
        GetTransform().SetPosition(position);
        return;
    }
    // Only the target is noted, so the last call before the step wins. Position and rotation have
    // separate flags and can be given alone.
    _record->hasMovePosition = true;
    _record->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    if (!Accepts(rotation, "turn target"))
        return;
    if (!_record) {
        GetTransform().SetRotation(rotation);
        return;
    }
    _record->hasMoveRotation = true;
    _record->moveRotation = rotation.Normalized();
}

// --- forces ------------------------------------------------------------------------------------------

void Rigidbody::AddLinear(const Vector3& force, ForceMode mode)
{
    if (_isKinematic || !Accepts(force, "force"))
        return;
    // Each mode has its own sum because mass and step length enter differently; repeated calls
    // before a step add up.
    switch (mode) {
    case ForceMode::Force: _pending.force += force; break;
    case ForceMode::Acceleration: _pending.acceleration += force; break;
    case ForceMode::Impulse: _pending.impulse += force; break;
    case ForceMode::VelocityChange: _pending.velocityChange += force; break;
    }
    _pending.any = true;
    WakeUp();
}

void Rigidbody::AddAngular(const Vector3& torque, ForceMode mode)
{
    if (_isKinematic || !Accepts(torque, "torque"))
        return;
    switch (mode) {
    case ForceMode::Force: _pending.torque += torque; break;
    case ForceMode::Acceleration: _pending.angularAcceleration += torque; break;
    case ForceMode::Impulse: _pending.angularImpulse += torque; break;
    case ForceMode::VelocityChange: _pending.angularVelocityChange += torque; break;
    }
    _pending.any = true;
    WakeUp();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    AddLinear(force, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode)
{
    // The force is turned with the rotation at the time of the call, so a turn made before the
    // step does not redirect it.
    AddLinear(Rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    AddAngular(torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode)
{
    AddAngular(Rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    AddLinear(force, mode);
    // Arm times force gives the torque: (0.5, 0, 0) x (0, 0, 50) = (0, -25, 0). Both halves carry
    // the same mode, so they are scaled alike.
    AddAngular(Vector3::Cross(position - WorldCenterOfMass(), force), mode);
}

} // namespace Engine
