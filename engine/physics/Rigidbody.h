#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsFwd.h"
#include "engine/scene/Component.h"

namespace Engine {
namespace detail {
struct BodyRecord;
class PhysicsScene;
} // namespace detail

// Puts its object under the physics simulation. Every Collider on the object
// and below it (down to any Rigidbody further below) forms one compound body;
// mass is spread over the box and sphere colliders by volume, which gives the
// centre of mass and the inertia tensor unless they are set by hand.
//
// Each physics step of dt seconds, for a dynamic (non-kinematic) body, in this
// order: forces, accelerations and gravity (if useGravity) change the velocity
// by their share of dt, impulses and velocity changes are added, then the
// velocity is scaled by max(0, 1 - dt * drag) and the angular velocity by
// max(0, 1 - dt * angularDrag); then contacts are solved and the body moves,
// and its pose is written to the object's transform.
//
// Writing the object's transform directly (or SetPosition / SetRotation)
// teleports the body at the next step, keeping its velocity: the car turns its
// body this way every step. A kinematic body is moved only by the game: with
// MovePosition / MoveRotation it sweeps to the target during the next step and
// pushes dynamic bodies out of its way; a transform write or SetPosition jumps
// without pushing.
//
// Units: kilograms, metres, seconds, radians for angular velocity; world axes
// unless a name says Local or Relative. Values that are not finite numbers are
// refused with a log line: one NaN would spread through the whole world.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // --- body -------------------------------------------------------------------
    float Mass() const { return _mass; } // default 1 kg
    // Mass in kg; values that are not positive and finite are logged and
    // replaced by 1e-7 kg (the lightest body there is).
    void SetMass(float mass);
    // Linear and angular drag, per second; see the class comment (defaults 0
    // and 0.05). Negative values count as 0.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);

    bool IsKinematic() const { return _isKinematic; }
    // Switching to dynamic starts the body at rest where it is; switching to
    // kinematic stops it.
    void SetIsKinematic(bool isKinematic);
    bool UseGravity() const { return _useGravity; } // default true
    void SetUseGravity(bool useGravity);

    // Centre of mass in the object's local space (metres, unscaled by the
    // object's own scale). Automatic until set; ResetCenterOfMass goes back.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& localCenter);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    // Diagonal of the inertia tensor about the centre of mass, in the object's
    // axes (kg m^2). Automatic until set; ResetInertiaTensor goes back.
    Vector3 InertiaTensor() const;
    void SetInertiaTensor(const Vector3& diagonal);
    void ResetInertiaTensor();

    // Highest angular speed the body may reach (rad/s, default 7).
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    unsigned Constraints() const { return _constraints; }
    // A RigidbodyConstraints combination; frozen axes keep their velocity zero.
    void SetConstraints(unsigned constraints);

    // --- sleeping ---------------------------------------------------------------
    // A body that stays nearly still for two seconds falls asleep and costs
    // nothing until something touches it, or any velocity, force or pose is
    // set. Cars switch this off so that they never stop answering.
    bool SleepingAllowed() const { return _sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // --- velocity -----------------------------------------------------------------
    Vector3 Velocity() const; // m/s, world axes
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const; // rad/s about world axes
    void SetAngularVelocity(const Vector3& angularVelocity);
    // The same in the body's own axes (those of the object).
    Vector3 LocalVelocity() const;
    void SetLocalVelocity(const Vector3& velocity);
    Vector3 LocalAngularVelocity() const;
    void SetLocalAngularVelocity(const Vector3& angularVelocity);
    // Velocity of the body's material at a world point (linear plus the turn).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // --- pose -------------------------------------------------------------------
    // The object's world pose as the body has it.
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Teleports the body (and its object) now; velocity is kept.
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    // For kinematic bodies: move to the target during the next step, pushing
    // what is in the way. On a dynamic body they act as SetPosition /
    // SetRotation at the next step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // --- forces (applied at the next step; see ForceMode) --------------------------
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // The force in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // Torque about the world axes through the centre of mass.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the force plus the torque it gives about the
    // centre of mass.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);

    // --- component lifecycle (overrides) -------------------------------------------
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsScene;

    // What the next step applies, in world axes, by ForceMode.
    struct Pending {
        Vector3 force; // N
        Vector3 acceleration; // m/s^2
        Vector3 impulse; // N s
        Vector3 velocityChange; // m/s
        Vector3 torque; // N m
        Vector3 angularAcceleration; // rad/s^2
        Vector3 angularImpulse; // N m s
        Vector3 angularVelocityChange; // rad/s
        bool any = false;
    };

    template <typename Value> bool Accepts(const Value& value, const char* what) const;
    void AddLinear(const Vector3& worldForce, ForceMode mode);
    void AddAngular(const Vector3& worldTorque, ForceMode mode);

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = 7.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    bool _sleepingAllowed = true;
    bool _customCenterOfMass = false;
    bool _customInertia = false;
    unsigned _constraints = ConstraintsNone;
    Vector3 _centerOfMass; // local; automatic value once registered unless custom
    Vector3 _inertia = Vector3::One();
    // Velocity kept while the body is not in a physics world.
    Vector3 _velocity;
    Vector3 _angularVelocity;
    Pending _pending;

    PhysicsWorld* _physics = nullptr; // set while taking part
    detail::BodyRecord* _record = nullptr;
};

} // namespace Engine
