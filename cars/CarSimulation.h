#pragma once

#include "cars/CarPerformanceSpecs.h"
#include "cars/CarSetup.h"
#include "cars/CarSimState.h"
#include "engine/base/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Cars::Core {

// The arcade driving model of one car. The physics engine does not drive the
// car: each step this computes a heading of motion (MovingAngle) from the
// body's velocity and the steering, lets the body yaw (DriftAngle) trail
// behind it so the car slides, and writes the body's horizontal velocity
// itself. The engine still integrates the body, solves contacts and carries
// the vertical motion; this adds extra gravity, damps spin, flies and twists
// the car off ramps and answers obstacles, hard blocks and remote cars.
//
// Units: angles in degrees (yaw about world up, 0 = +Z); the internal speed
// is the square root of the horizontal speed in m/s (5.1 means 26.01 m/s);
// CurrentSpeed is measured in m/s. dt is the world's fixed step (0.02 s in a
// race). Rules marked "per step" act per physics step, not per second.
//
// Step order, called by CarController each physics step:
//   SampleCurrentSpeed, BeginTick(steering), Move(trickYaw), SetFeverValue
//   (the fever meter's answer), ApplyExtraGravity. After the finish the car
//   calls DecayFeverValue instead of Move.
class CarSimulation {
public:
    static constexpr float StartSpeed = 1.0f;
    static constexpr float DefaultAccelerationPower = 0.05f;
    static constexpr float DefaultMass = 50.0f;
    static constexpr float DefaultAngularDrag = 0.5f;
    static constexpr float DefaultGravityPower = 500.0f;
    static constexpr float GroundedGravityPower = 1500.0f;
    static constexpr float FlyingGravityPower = 500.0f;
    static constexpr float GravitySettleSpeed = 0.1f; // per step
    static constexpr float AccelerationRampStep = 0.04f; // per step
    static constexpr float LowSpeedSteeringBonus = 0.25f;
    static constexpr float DriftAngleSmoothing = 5.0f;
    static constexpr float GroundedAngularDamping = 3.0f;
    static constexpr float FlyingAngularDamping = 5.0f;
    static constexpr float TwistAngularSpeedThreshold = 1.3f; // rad/s of roll at take-off
    static constexpr float TwistMaxAngleStep = 80.0f;
    static constexpr float TwistRotationSpeed = 4.0f;
    static constexpr float TwistSettleSpeed = 2.0f;
    static constexpr float FlightPitchSettleSpeed = 3.0f;
    static constexpr float TiltSmoothing = 27.0f;
    static constexpr float TiltAngleScale = 32.0f;
    static constexpr float TiltAngleLimit = 18.0f;
    static constexpr float ImpactSpeedLoss = 0.27f;
    static constexpr float HardBlockPushForce = 250.0f;
    static constexpr float FinishAngularDrag = 0.01f;
    static constexpr float FinishDrag = 0.1f;
    static constexpr float FinishTorque = 300.0f;
    static constexpr float GroundRayLength = 2.5f;
    static constexpr float GroundRayUpOffset = 0.5f;
    static constexpr float DriftScoreGain = 0.015f; // per step per unit of steering
    static constexpr float FeverDecayStep = 0.004f; // per step
    static constexpr float RemoteImpactDampSeconds = 0.2f;
    static constexpr float MinResumeSpeed = 1.0f; // m/s
    // Below this horizontal speed (m/s) the body's motion says nothing about
    // where the car is heading (contact noise at a standstill), so the
    // heading keeps its last value instead of snapping to world forward.
    static constexpr float MinHeadingSpeed = 0.3f;

    // The body and transform belong to the car's object and outlive this.
    // A body destroyed on its own turns every operation into a no-op.
    CarSimulation(Engine::Rigidbody* body, Engine::Transform& transform, Engine::LayerMask roadLayer);

    // --- set-up -------------------------------------------------------------------
    // RaceSpeedScale, top speed, fever boost and remote damping from the set-up,
    // then ApplySpecs(setup.Specs).
    void Configure(const CarSetup& setup);
    // With specs: acceleration, boost, steering power and side slip from them.
    // Without: acceleration back to 0.05; steering and side slip keep theirs.
    void ApplySpecs(const CarPerformanceSpecs* specs);
    // Back to the start state at the current pose: kinematic 50 kg body at rest,
    // internal speed 1, heading = the transform's local yaw, grounded.
    void ResetState();
    void SetRoadLayer(Engine::LayerMask roadLayer) { _roadLayer = roadLayer; }

    // --- the physics step -----------------------------------------------------------
    void SampleCurrentSpeed();
    // Steering taken, pose read, acceleration ramp, remote-impact damping, ground ray.
    void BeginTick(float steering);
    // Steering, then grounded driving or flight, then the body's rotation with
    // the trick's yaw offset (degrees) added.
    void Move(float trickYaw);
    void ApplyExtraGravity();
    void DecayFeverValue();

    // --- contacts and triggers -----------------------------------------------------
    // normal: the contact normal with its vertical part removed (not renormalised).
    void ApplyObstacleImpact(const Engine::Vector3& normal);
    void ApplyHardBlockImpact(const Engine::Vector3& normal);
    void SoftenRemoteImpact();
    // A ramp's boost strip: full fever value and the unscaled top speed for one step.
    void ApplyBoost();

    // --- race control -----------------------------------------------------------------
    void ApplyFinishForces();
    void Freeze();
    // Continue at a velocity (m/s); below 1 m/s of horizontal speed nothing happens.
    void ResumeAt(const Engine::Vector3& velocity);
    void SetGravityPower(float power) { _gravityPower = power; }
    void SetFeverValue(float value) { _feverValue = value; }
    // Target roll on the ground: clamp(t * 32, -18, 18) degrees.
    void SetTargetTilt(float tiltNormalized);

    // --- state --------------------------------------------------------------------------
    CarSimState CaptureState() const;
    // Moves the body with kinematic moves and takes over the values; the
    // ground ray is re-run at the new position.
    void SetState(const CarSimState& state);
    void SetDisplayState(float currentSpeed, float movingAngle, float driftAngle, float driftValue, float feverValue);

    // --- events -----------------------------------------------------------------------
    Engine::Event<> StartedFlying;
    // Air time in seconds, height drop |take-off height - landing height| in metres.
    Engine::Event<float, float> Landed;

    // --- read-outs ----------------------------------------------------------------------
    float CurrentSpeed() const { return _currentSpeed; }
    float SpeedNormalized() const { return _speedNormalized; }
    float Speed() const { return _speed; } // internal speed
    float SteeringAmount() const { return _steeringAmount; }
    float MovingAngle() const { return _movingAngle; }
    float DriftAngle() const { return _driftAngle; }
    float DriftValue() const { return _driftScore; }
    float FeverValue() const { return _feverValue; }
    float GravityPower() const { return _gravityPower; }
    float TargetTilt() const { return _targetTilt; }
    float AccelerationNormalized() const { return _accelerationNormalized; }
    float MaxCarSpeed() const { return _maxCarSpeed; }
    float MaxSpeedBoost() const { return _maxSpeedBoost; }
    float AccelerationPower() const { return _accelerationPower; }
    float SteeringPower() const { return _steeringPower; }
    float SideSlipFactor() const { return _sideSlipFactor; }
    // The velocity the simulation wrote last (m/s).
    const Engine::Vector3& CarVelocity() const { return _carVelocity; }
    // The car's local Euler angles (pitch, yaw, roll) as last written.
    const Engine::Vector3& CarRotation() const { return _carRotation; }
    float FlightTime() const { return _flightTime; }
    int TwistSign() const { return _zSign; }
    bool IsGrounded() const { return _isGrounded; }
    bool IsTwisting() const { return _isTwisting; }
    bool IsFlying() const { return _isFlying; }
    const Engine::Vector3& VelocityDirection() const { return _velocityDirection; }
    // Signed difference from DriftAngle to MovingAngle, -180..180.
    float FrontWheelsAngle() const;

    float RaceSpeedScale() const { return _raceSpeedScale; }
    void SetRaceSpeedScale(float scale) { _raceSpeedScale = scale; }

private:
    float Dt() const;
    void GroundCheck(const Engine::Vector3& position);
    void Steering(Engine::Rigidbody& rb);
    void Accelerate(Engine::Rigidbody& rb);
    void GroundedDriving(Engine::Rigidbody& rb);
    void Flight(Engine::Rigidbody& rb);
    void Rotation(float trickYaw);
    void ApplyImpact(const Engine::Vector3& normal, float push);

    Engine::Handle<Engine::Rigidbody> _rb;
    Engine::Transform* _transform;
    Engine::LayerMask _roadLayer;

    float _maxSpeedBoost = 0.8f;
    float _accelerationPower = DefaultAccelerationPower;
    float _maxCarSpeed = 5.2f;
    float _steeringPower = 15.0f;
    float _sideSlipFactor = 50.0f;
    float _currentSpeed = 0.0f;
    float _speed = StartSpeed;
    float _movingAngle = 0.0f;
    float _driftAngle = 0.0f;
    float _speedNormalized = 0.0f;
    float _accelerationNormalized = 0.0f;
    float _steeringAmount = 0.0f;
    float _driftScore = 0.0f;
    float _feverValue = 0.0f;
    float _gravityPower = DefaultGravityPower;
    float _targetTilt = 0.0f;
    float _flightTime = 0.0f;
    float _startFlyingY = 0.0f;
    int _zSign = 1;
    bool _isFlying = false;
    float _remoteImpactDamping = 0.0f;
    float _remoteImpactDampTime = 0.0f;
    Engine::Vector3 _carRotation;
    Engine::Vector3 _carVelocity;
    bool _isGrounded = true;
    bool _isTwisting = false;
    Engine::Vector3 _velocityDirection = Engine::Vector3::Forward();
    float _raceSpeedScale = 1.0f;
};

} // namespace CodeBase::Cars::Core
