/*
 * Drives a car by writing its rigidbody's velocity from a heading and a speed, not through wheel
 * forces. In a physics step BeginTick takes the steering and checks the ground, then Move turns
 * the heading, picks driving or flight and writes the rotation; Move reads what BeginTick stored,
 * so the order matters. _speed is the square root of the horizontal speed in m/s, while
 * _currentSpeed is in plain m/s. _carVelocity keeps the velocity the simulation last chose, and
 * the contact methods use it to take back what a collision changed.
 */
#include "cars/CarSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {

using Engine::Vector3;
namespace Mathf = Engine::Mathf;

namespace {
// Angle x eased towards t at rate r: x + clamp01(dt * r) * DeltaAngle(x, t).
float EaseAngle(float x, float t, float dt, float rate)
{
    // Goes the short way round and cannot overshoot, as the share is at most 1. From 350 towards
    // 10 with dt 0.02 and rate 5 it moves a tenth of 20 degrees, to 352.
    return x + Mathf::Clamp01(dt * rate) * Mathf::DeltaAngle(x, t);
}
} // namespace

CarSimulation::CarSimulation(Engine::Rigidbody* body, Engine::Transform& transform, Engine::LayerMask roadLayer)
    : _rb(Engine::MakeHandle(body))
    , _transform(&transform)
    , _roadLayer(roadLayer)
{
}

float CarSimulation::Dt() const
{
    return _transform->GetObject().GetWorld().GetTime().fixedDeltaTime;
}

// --- set-up ---------------------------------------------------------------------------

void CarSimulation::Configure(const CarSetup& setup)
{
    _raceSpeedScale = setup.SpeedScale;
    _maxSpeedBoost = setup.MaxSpeedBoost;
    _maxCarSpeed = setup.MaxCarSpeed;
    _remoteImpactDamping = Mathf::Clamp01(setup.RemoteImpactDamping);
    // Comes after _maxSpeedBoost is taken from the setup, because specs replace it with their own
    // boost.
    ApplySpecs(setup.Specs ? &*setup.Specs : nullptr);
}

void CarSimulation::ApplySpecs(const CarPerformanceSpecs* specs)
{
    if (!specs) {
        _accelerationPower = DefaultAccelerationPower;
        return;
    }
    _accelerationPower = specs->Acceleration();
    _maxSpeedBoost = specs->Boost();
    _steeringPower = specs->DriftAngle();
    _sideSlipFactor = specs->SideSlipFactor();
}

void CarSimulation::ResetState()
{
    if (auto* rb = _rb.Get()) {
        rb->SetIsKinematic(true);
        rb->SetMass(DefaultMass);
        rb->SetAngularDrag(DefaultAngularDrag);
        rb->SetDrag(0.0f);
        rb->SetVelocity(Vector3::Zero());
        rb->SetAngularVelocity(Vector3::Zero());
    }
    _gravityPower = DefaultGravityPower;
    _speed = StartSpeed;
    _accelerationNormalized = 0.0f;
    // The start pose must be in place by now: heading and body yaw are both taken from it, so the
    // car begins without drift.
    _carRotation = _transform->LocalEulerAngles();
    _movingAngle = _driftAngle = _carRotation.y;
    _feverValue = 0.0f;
    _steeringAmount = 0.0f;
    _driftScore = 0.0f;
    _targetTilt = 0.0f;
    _flightTime = 0.0f;
    _remoteImpactDampTime = 0.0f;
    _carVelocity = Vector3::Zero();
    _velocityDirection = _transform->Forward();
    // Grounded and not flying together mean that the first step on the road does not report a
    // landing.
    _isGrounded = true;
    _isFlying = false;
    // A twist left over from the last race would score a trick on the first landing.
    _isTwisting = false;
}

// --- the physics step ------------------------------------------------------------------

void CarSimulation::SampleCurrentSpeed()
{
    // Measures the body's velocity at the moment of the call, so before Move it shows what physics
    // left and after Move what the simulation wrote.
    if (auto* rb = _rb.Get())
        _currentSpeed = rb->Velocity().Magnitude();
}

void CarSimulation::BeginTick(float steering)
{
    _steeringAmount = steering;
    // Read back the pose so that the pitch and roll the physics engine gave
    // the body are kept; the simulation only owns the yaw.
    _carRotation = _transform->LocalEulerAngles();

    // The last addition may pass 1 slightly; the following step sets exactly 1.
    if (_accelerationNormalized < 1.0f)
        _accelerationNormalized += AccelerationRampStep;
    else
        _accelerationNormalized = 1.0f;

    auto* rb = _rb.Get();
    // For a short time after a remote contact, pulls the horizontal velocity back towards the
    // simulation's own. With damping 0.75 a quarter of the difference remains. The vertical part
    // is left alone so that falling is not disturbed.
    if (rb && _remoteImpactDampTime > 0.0f) {
        _remoteImpactDampTime -= Dt();
        const float k = Mathf::Clamp01(1.0f - _remoteImpactDamping);
        const Vector3 v = rb->Velocity();
        rb->SetVelocity(
            {_carVelocity.x + (v.x - _carVelocity.x) * k, v.y, _carVelocity.z + (v.z - _carVelocity.z) * k});
    }
    GroundCheck(_transform->Position());
}

// The ray starts above the position, so a car that has sunk a little into the road still finds it.
// Triggers are ignored, otherwise a trigger volume on a road layer would count as ground.
void CarSimulation::GroundCheck(const Vector3& position)
{
    const auto& physics = Engine::PhysicsWorld::Get(_transform->GetObject().GetWorld());
    _isGrounded = physics
                      .Raycast(position + Vector3::Up() * GroundRayUpOffset, Vector3::Down(), GroundRayLength,
                          _roadLayer, Engine::QueryTriggerInteraction::Ignore)
                      .has_value();
}

// Steering runs first because both branches turn its heading into velocity through Accelerate; the
// rotation is written last, from the yaw and tilt they leave behind.
void CarSimulation::Move(float trickYaw)
{
    auto* rb = _rb.Get();
    if (!rb)
        return;
    Steering(*rb);
    if (_isGrounded)
        GroundedDriving(*rb);
    else
        Flight(*rb);
    Rotation(trickYaw);
}

void CarSimulation::Steering(Engine::Rigidbody& rb)
{
    const Vector3 v = rb.Velocity();
    const float length = v.Magnitude();
    _velocityDirection = length > 0.00001f ? v / length : Vector3::Zero();

    const float p = _steeringPower;
    // Turning is strongest at low _speedNormalized and falls to the plain power at top speed. With
    // power 15, speed 5.1, full steering, a 0.02 s step and _speedNormalized 1, delta is 1.53
    // degrees; a side-slip factor of 50 then aims the body 76.5 degrees beyond the heading.
    const float delta = Dt() * _speed * _steeringAmount * (p + p * (1.0f - _speedNormalized) * LowSpeedSteeringBonus);
    const bool moving = v.x * v.x + v.z * v.z >= MinHeadingSpeed * MinHeadingSpeed;
    // The heading follows the real velocity, so a push from a contact changes the course. Below
    // the minimum speed that direction means little and the old heading is kept. 0 degrees is +z
    // and 90 is +x.
    const float heading = moving ? std::atan2(v.x, v.z) * Mathf::Rad2Deg : _movingAngle;
    _movingAngle = heading + delta;
    // The body points further into the turn than the motion and catches up
    // when the steering stops: that is the drift.
    _driftAngle = EaseAngle(_driftAngle, _movingAngle + delta * _sideSlipFactor, Dt(), DriftAngleSmoothing);
}

void CarSimulation::Accelerate(Engine::Rigidbody& rb)
{
    // Fever raises the limit: 5.1 at scale 1 with a boost of 0.8 gives 5.9 at full fever, which is
    // 34.81 m/s.
    const float top = _maxCarSpeed * _raceSpeedScale + _maxSpeedBoost * _feverValue;
    if (top > 0.0f && std::isfinite(top)) {
        // The gain is per step, not per second, and full fever doubles it. The lower bound also
        // lifts a speed that an impact made negative.
        _speed = std::clamp(
            _speed + _accelerationNormalized * (_accelerationPower + _feverValue * _accelerationPower), 0.0f, top);
        _speedNormalized = Mathf::Clamp01(_speed / top);
    } else {
        // A zero (or broken) top speed stops the car instead of dividing by zero:
        // one NaN velocity would spread through the whole physics world.
        _speed = 0.0f;
        _speedNormalized = 0.0f;
    }
    const float heading = _movingAngle * Mathf::Deg2Rad;
    const float horizontal = _speed * _speed;
    // The vertical velocity is passed through, so gravity and jumps keep working although the rest
    // is overwritten each step.
    _carVelocity = {std::sin(heading) * horizontal, rb.Velocity().y, std::cos(heading) * horizontal};
    rb.SetVelocity(_carVelocity);
}

void CarSimulation::GroundedDriving(Engine::Rigidbody& rb)
{
    if (_isFlying) {
        // Cleared at the first grounded step, so each flight reports one landing. The height is an
        // absolute difference: landing 2 m higher counts like landing 2 m lower.
        _isFlying = false;
        Landed(_flightTime, std::fabs(_startFlyingY - _transform->Position().y));
    }
    _gravityPower = GroundedGravityPower;
    rb.SetAngularVelocity(rb.AngularVelocity() * (1.0f - Mathf::Clamp01(Dt() * GroundedAngularDamping)));
    Accelerate(rb);
    _carRotation.z = EaseAngle(_carRotation.z, _targetTilt, Dt(), TiltSmoothing);
    const float steer = std::fabs(_steeringAmount);
    // The inner value climbs to the steering amount at most and is then scaled by speed: steering
    // 0.5 at half the top speed gives no more than 0.25. Driving straight sets the score to 0 at
    // once.
    _driftScore = _speedNormalized * std::clamp(_driftScore + steer * DriftScoreGain, 0.0f, steer);
}

void CarSimulation::Flight(Engine::Rigidbody& rb)
{
    const float dt = Dt();
    if (!_isFlying) {
        // Whether this flight is a twist is decided here, on its first airborne step, from the
        // roll rate the body took off with.
        const float roll = rb.LocalAngularVelocity().z;
        if (std::fabs(roll) > TwistAngularSpeedThreshold) {
            // A leaning bike keeps what it had: its lean is steering, not a twist.
            if (_targetTilt == 0.0f) {
                _zSign = roll >= 0.0f ? 1 : -1;
                _isTwisting = true;
            }
        } else {
            _isTwisting = false;
        }
        _flightTime = 0.0f;
        _startFlyingY = _transform->Position().y;
        _isFlying = true;
        StartedFlying();
    }
    _flightTime += dt;
    rb.SetAngularVelocity(rb.AngularVelocity() * (1.0f - Mathf::Clamp01(dt * FlyingAngularDamping)));

    const float d = Mathf::DeltaAngle(_carRotation.z, 0.0f);
    // A twist keeps turning in its take-off direction until it is upright, with steps that shrink
    // near the end. From 10 degrees with a positive sign it rolls on through 180 to 360; from 350
    // it has just 10 degrees to go. Without a twist the car levels out the short way.
    if (_isTwisting)
        _carRotation.z
            += std::min(std::fabs(d), TwistMaxAngleStep) * static_cast<float>(_zSign) * dt * TwistRotationSpeed;
    else
        _carRotation.z += d * Mathf::Clamp01(TwistSettleSpeed * dt);
    _carRotation.x = EaseAngle(_carRotation.x, 0.0f, dt, FlightPitchSettleSpeed);

    Accelerate(rb);
    // Closes a fixed share of the gap per step, so the pull changes gradually from the grounded
    // value to the flying one.
    _gravityPower += (FlyingGravityPower - _gravityPower) * GravitySettleSpeed;
    _driftScore = 0.0f;
}

void CarSimulation::Rotation(float trickYaw)
{
    // The trick yaw is added to the shown rotation alone. _driftAngle stays free of it, so the
    // trick neither steers the car nor adds up over steps.
    _carRotation.y = _driftAngle + trickYaw;
    _transform->SetLocalEulerAngles(_carRotation);
}

void CarSimulation::ApplyExtraGravity()
{
    // A kinematic body is skipped, since forces do not move it.
    if (auto* rb = _rb.Get(); rb && !rb->IsKinematic())
        rb->AddForce(Vector3::Down() * _gravityPower, Engine::ForceMode::Force);
}

void CarSimulation::DecayFeverValue()
{
    _feverValue = std::clamp(_feverValue - FeverDecayStep, 0.0f, 1.0f);
}

// --- contacts and triggers --------------------------------------------------------------

void CarSimulation::ApplyImpact(const Vector3& normal, float push)
{
    auto* rb = _rb.Get();
    if (!rb)
        return;
    _speed -= ImpactSpeedLoss; // a negative speed is lifted to 0 by the next acceleration
    // Ends any remote damping, which would otherwise pull the velocity back in the next BeginTick
    // and swallow part of the push below.
    _remoteImpactDampTime = 0.0f;
    rb->SetAngularVelocity(Vector3::Zero());
    // Must come before the impulse, as it overwrites the whole velocity.
    rb->SetVelocity(_carVelocity); // undo the contact's bounce
    rb->AddForce(normal * push, Engine::ForceMode::Impulse);
}

void CarSimulation::ApplyObstacleImpact(const Vector3& normal)
{
    ApplyImpact(normal, 1.0f);
}

void CarSimulation::ApplyHardBlockImpact(const Vector3& normal)
{
    ApplyImpact(normal, HardBlockPushForce);
}

void CarSimulation::SoftenRemoteImpact()
{
    auto* rb = _rb.Get();
    if (!rb || _remoteImpactDamping <= 0.0f)
        return;
    // Damping 0 has already returned above; at 1 the contact's change is removed completely.
    // Unlike the later steps in BeginTick, this one softens the vertical part too.
    const float k = Mathf::Clamp01(1.0f - _remoteImpactDamping);
    rb->SetVelocity(_carVelocity + (rb->Velocity() - _carVelocity) * k);
    _remoteImpactDampTime = RemoteImpactDampSeconds;
}

void CarSimulation::ApplyBoost()
{
    _feverValue = 1.0f;
    // Jumps to the top speed without fever; the next Accelerate climbs on from there towards the
    // raised limit, or cuts it down if the race scale makes that lower.
    _speed = _maxCarSpeed;
}

// --- race control ------------------------------------------------------------------------

void CarSimulation::ApplyFinishForces()
{
    auto* rb = _rb.Get();
    if (!rb)
        return;
    rb->SetAngularDrag(FinishAngularDrag);
    rb->SetDrag(FinishDrag);
    // The car spins the way it was last steered, and not at all with the steering centred.
    rb->AddTorque(Vector3::Up() * (_steeringAmount * FinishTorque), Engine::ForceMode::Impulse);
}

void CarSimulation::Freeze()
{
    if (auto* rb = _rb.Get())
        rb->SetIsKinematic(true);
}

// Rebuilds the driving state from a velocity, the reverse of Accelerate: 26.01 m/s horizontally
// becomes a _speed of 5.1. Below the minimum speed the call changes nothing.
void CarSimulation::ResumeAt(const Vector3& v)
{
    const float h = Vector3(v.x, 0.0f, v.z).Magnitude();
    if (h < MinResumeSpeed)
        return;
    _speed = std::sqrt(h);
    _currentSpeed = h;
    _movingAngle = _driftAngle = std::atan2(v.x, v.z) * Mathf::Rad2Deg;
    _carVelocity = v;
    if (auto* rb = _rb.Get())
        rb->SetVelocity(v);
    _velocityDirection = {v.x / h, 0.0f, v.z / h};
}

void CarSimulation::SetTargetTilt(float tiltNormalized)
{
    _targetTilt = std::clamp(tiltNormalized * TiltAngleScale, -TiltAngleLimit, TiltAngleLimit);
}

float CarSimulation::FrontWheelsAngle() const
{
    // Measured from the body to the motion, so in a drift the wheels point along the course: body
    // at 30 and motion at 20 give -10.
    return Mathf::DeltaAngle(_driftAngle, _movingAngle);
}

// --- state --------------------------------------------------------------------------------

CarSimState CarSimulation::CaptureState() const
{
    CarSimState state;
    state.Position = _transform->Position();
    state.Rotation = _transform->Rotation();
    state.CurrentSpeed = _currentSpeed;
    state.MovingAngle = _movingAngle;
    state.DriftAngle = _driftAngle;
    state.SteeringAmount = _steeringAmount;
    state.DriftValue = _driftScore;
    state.FeverValue = _feverValue;
    return state;
}

// _speed is not part of a snapshot and stays as it is; CurrentSpeed is the measured value.
// ResumeAt sets the driving speed from a velocity.
void CarSimulation::SetState(const CarSimState& state)
{
    if (auto* rb = _rb.Get()) {
        rb->MovePosition(state.Position);
        rb->MoveRotation(state.Rotation);
    }
    _currentSpeed = state.CurrentSpeed;
    _feverValue = state.FeverValue;
    _steeringAmount = state.SteeringAmount;
    _driftScore = state.DriftValue;
    _driftAngle = state.DriftAngle;
    _movingAngle = state.MovingAngle;
    // The move lands at the next step; ask from where the car is going to be.
    GroundCheck(state.Position);
}

// Sets values for show without moving the body, touching the steering or checking the ground.
void CarSimulation::SetDisplayState(
    float currentSpeed, float movingAngle, float driftAngle, float driftValue, float feverValue)
{
    _currentSpeed = currentSpeed;
    _movingAngle = movingAngle;
    _driftAngle = driftAngle;
    _driftScore = driftValue;
    _feverValue = feverValue;
}

} // namespace CodeBase::Cars::Core
