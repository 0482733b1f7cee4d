/*
 * Turns the car's body by a yaw offset that runs from a start angle to a target, and raises an
 * event once enough of a trick is done. Steering flicks, a rival's stunts and changes of the drive
 * direction all end in MakeTurn, which records the turn or refuses it when no trick is possible.
 * Reads of Angle() then move the turn along, so an extra read per step would speed it up. The
 * direction is the component's own until SetupDriveDirection swaps in another.
 */
#include "cars/TricksRotation.h"

#include <cmath>

#include "cars/CarController.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace CodeBase::Cars::Core {

namespace {
// Start offsets, targets and starting ease rates of the three turns; the ease
// rate grows by TurnSmoothGrowth every step, so a turn starts gently and
// snaps home.
constexpr float SpinStart = -350.0f;
// Signs are for side 1; side -1 mirrors them. An offset of -359 looks like 1 degree, so the
// reverse starts almost where the body stands and covers 179 degrees.
constexpr float ReverseStart = -359.0f;
constexpr int ReverseTarget = -180;
constexpr float ForwardStart = -180.0f;
constexpr float SpinSmooth = 0.1f;
constexpr float ReverseSmooth = 1.35f;
constexpr float ForwardSmooth = 0.8f;
constexpr float TurnSmoothGrowth = 0.015f;
constexpr float TurnDoneDistance = 0.1f; // degrees
} // namespace

TricksRotation::TricksRotation()
{
    _directionChanged = _ownDirection.Changed.Subscribe([this] { OnDirectionChanged(); });
}

void TricksRotation::Awake()
{
    Car();
}

CarController* TricksRotation::Car() const
{
    if (!_car.Get())
        _car = Engine::MakeHandle(GetComponent<CarController>());
    return _car.Get();
}

void TricksRotation::SetupDriveDirection(IDriveDirection& direction)
{
    _driveDirection = &direction;
    _directionChanged = direction.Changed.Subscribe([this] { OnDirectionChanged(); });
}

void TricksRotation::Initialize()
{
    _isTurning = false;
    _angle = 0.0f;
    _turnTargetAngle = 0;
    _pendingTrick = TrickType::None;
    _activeTrick = TrickType::None;
    const CarController* car = Car();
    _driveDirection->Initialize(!(car && car->IsBike()));
    // A stopped routine never reaches its own last lines, so the flag is cleared here; left set,
    // it would keep FixedUpdate from starting another check.
    _routines.Stop(_flickCheck);
    _flickCheck = {};
    _flickRunning = false;
}

bool TricksRotation::TrickIsNotPossible() const
{
    const CarController* car = Car();
    if (!car)
        return true;
    return car->SpeedNormalized() < 1.0f || !car->IsGrounded() || _isTurning;
}

float TricksRotation::Steering() const
{
    const CarController* car = Car();
    return car ? car->SteeringAmount() : 0.0f;
}

void TricksRotation::MakeTurn(float startAngle, int targetAngle, TrickType trick, float smooth)
{
    if (TrickIsNotPossible())
        return;
    _pendingTrick = trick;
    _activeTrick = trick;
    _angle = startAngle;
    _trickStartAngle = startAngle;
    _turnTargetAngle = targetAngle;
    _turningSmooth = smooth;
    _isTurning = true;
}

void TricksRotation::Make360Turn(int sideSign)
{
    MakeTurn(static_cast<float>(sideSign) * SpinStart, 0, TrickType::Turn360, SpinSmooth);
}

void TricksRotation::MakeReverseTurn(int sideSign)
{
    MakeTurn(static_cast<float>(sideSign) * ReverseStart, sideSign * ReverseTarget, TrickType::Reverse, ReverseSmooth);
}

void TricksRotation::MakeForwardTurn(int sideSign)
{
    MakeTurn(static_cast<float>(sideSign) * ForwardStart, 0, TrickType::None, ForwardSmooth);
}

void TricksRotation::ForceTurn360(int sideSign)
{
    if (!_driveDirection->IsForward()) {
        _driveDirection->SetForward();
        return;
    }
    Make360Turn(sideSign);
}

float TricksRotation::TurnProgress() const
{
    const float arc = static_cast<float>(_turnTargetAngle) - _trickStartAngle;
    if (std::fabs(arc) < MinimalTurnArc)
        return 1.0f;
    // A spin from -350 to 0 that stands at -105 gives 1 - 105 / 350 = 0.7.
    return 1.0f - std::fabs((static_cast<float>(_turnTargetAngle) - _angle) / arc);
}

float TricksRotation::Angle()
{
    const float target = static_cast<float>(_turnTargetAngle);
    if (std::fabs(target - _angle) > TurnDoneDistance) {
        // Covers a share of the remaining arc; the clamp keeps a long step from passing the
        // target. At rate 0.1 and a step of 0.02 s a spin first moves 350 * 0.002 = 0.7 degrees.
        _angle += (target - _angle) * Engine::Mathf::Clamp01(GetTime().fixedDeltaTime * _turningSmooth);
        _turningSmooth += TurnSmoothGrowth;
    } else {
        _isTurning = false;
        _angle = target;
    }

    if (_pendingTrick != TrickType::None) {
        const bool shortTurn = std::fabs(target - _trickStartAngle) < MinimalTurnArc;
        const float progress = TurnProgress();
        if (_pendingTrick == TrickType::Reverse && (shortTurn || progress >= ReverseCompletionProgress)) {
            // Cleared before the event so that the trick is reported once, though later steps
            // still meet the condition. _activeTrick stays, since the turn itself is still
            // running.
            _pendingTrick = TrickType::None;
            BackwardPerformed();
        } else if (_pendingTrick == TrickType::Turn360 && (shortTurn || progress >= Spin360CompletionProgress)) {
            _pendingTrick = TrickType::None;
            Spin360Performed();
        }
    }
    return _angle;
}

void TricksRotation::FixedUpdate()
{
    if (_isTurning || _flickRunning || std::fabs(Steering()) <= TurnSteeringEnterThreshold)
        return;
    _flickRunning = true;
    _flickCheck = _routines.Start(FlickCheck(this));
}

Engine::Routine TricksRotation::FlickCheck(TricksRotation* self)
{
    // The first reading past 0.35, not the peak, is the reference: from 0.4 to -0.7 the change is
    // -1.1 and counts, from 0.4 to -0.5 it is -0.9 and does not.
    const float start = self->Steering();
    while (std::fabs(self->Steering()) > TurnSteeringEnterThreshold)
        co_await Engine::WaitForFrame();
    co_await Engine::WaitForSeconds(ImpulseCheckTimeLimit);
    const float now = self->Steering();
    if (EnoughImpulse(now - start)) {
        if (self->_driveDirection->IsForward()) {
            self->Make360Turn(now > 0.0f ? 1 : -1);
        } else if (!self->TrickIsNotPossible()) {
            // Checked first because a direction change goes through even when its turn is refused;
            // Make360Turn does its own check.
            self->_driveDirection->SetForward();
        }
    }
    self->_flickCheck = {};
    self->_flickRunning = false;
}

void TricksRotation::OnDirectionChanged()
{
    // Centred steering counts as side -1.
    const int side = Steering() > 0.0f ? 1 : -1;
    if (!_driveDirection->IsForward())
        MakeReverseTurn(side);
    else
        MakeForwardTurn(side);
}

} // namespace CodeBase::Cars::Core
