#pragma once

#include "cars/DriveDirection.h"
#include "cars/ITricksRotation.h"
#include "cars/TrickType.h"
#include "cars/CarController.h"
#include "engine/base/Event.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {


// A car's trick turns: the 360 spin and the reverse drive, both a yaw offset
// added to the body while the car keeps moving along its heading.
//
// Lives on the car's object beside CarController (found there when it
// wakes). The car reads Angle() once per physics step; that read advances the
// running turn by one step. A quick flick of the steering from one side past
// the other starts a spin; a change of the drive direction turns the car half
// round (reverse) or back forward.
//
// A trick needs the car at full speed (SpeedNormalized 1), on the ground and
// with no turn running; otherwise nothing starts (a direction change then
// changes the direction alone).
//
// Angles in degrees; the flick check waits rendered frames and game seconds.
class TricksRotation : public Engine::Component, public ITricksRotation {
public:
    static constexpr float TurnImpulseThreshold = 1.0f;
    static constexpr float TurnSteeringEnterThreshold = 0.35f;
    static constexpr float ImpulseCheckTimeLimit = 0.07f; // seconds
    static constexpr float ReverseCompletionProgress = 0.9f;
    static constexpr float Spin360CompletionProgress = 0.7f;
    static constexpr float MinimalTurnArc = 0.01f; // degrees

    TricksRotation();

    // Uses `direction` from now on (it must outlive this component or be
    // replaced first) and turns on its Changed.
    void SetupDriveDirection(IDriveDirection& direction);
    IDriveDirection& Direction() { return *_driveDirection; }

    // --- ITricksRotation ---------------------------------------------------------
    float Angle() override;
    bool IsPerforming() const override { return _isTurning; }
    // No turn, offset 0, forward (changes allowed unless the car is a bike).
    void Initialize() override;

    // --- turns (each starts only when a trick is possible) ------------------------
    // A spin on request (rival stunts); in reverse it only sets forward.
    void ForceTurn360(int sideSign);
    void Make360Turn(int sideSign);
    void MakeReverseTurn(int sideSign);
    void MakeForwardTurn(int sideSign);
    void MakeTurn(float startAngle, int targetAngle, TrickType trick, float smooth);

    // 1 - |(target - angle) / (target - start)|; 1 for a turn shorter than 0.01 degrees.
    float TurnProgress() const;
    static bool EnoughImpulse(float impulse) { return impulse >= TurnImpulseThreshold || impulse <= -TurnImpulseThreshold; }

    bool IsSpinning360() const { return _isTurning && _activeTrick == TrickType::Turn360; }
    bool IsBackward() const { return !_driveDirection->IsForward(); }
    bool TrickIsNotPossible() const;
    float CurrentAngle() const { return _angle; } // without advancing
    int TargetAngle() const { return _turnTargetAngle; }

    Engine::Event<> Spin360Performed;
    Engine::Event<> BackwardPerformed;

    void Awake() override;
    void FixedUpdate() override;

private:
    static Engine::Routine FlickCheck(TricksRotation* self);
    void OnDirectionChanged();
    float Steering() const;
    // The car on this object; found on first use, since either may be added first.
    CarController* Car() const;

    Engine::RoutineRunner _routines{*this};
    mutable Engine::Handle<CarController> _car;
    bool _isTurning = false;
    float _angle = 0.0f;
    int _turnTargetAngle = 0;
    float _turningSmooth = 0.0f;
    float _trickStartAngle = 0.0f;
    TrickType _pendingTrick = TrickType::None;
    TrickType _activeTrick = TrickType::None;
    Engine::RoutineHandle _flickCheck;
    bool _flickRunning = false;
    DriveDirection _ownDirection;
    IDriveDirection* _driveDirection = &_ownDirection;
    Engine::Subscription _directionChanged;
};

} // namespace CodeBase::Cars::Core
