/*
 * Turns a remote car's irregular samples into a steady pose and the velocities that bring a
 * physics body to it. Apply fills the ring and learns the sample interval, the turn rate and the
 * extrapolation error. Follow calls Step, which advances the playback clock, samples the ring
 * there, adds the correction and smooths the result. The clock normally runs ahead of the newest
 * sample, so extrapolation is the usual case and interpolation the exception.
 */
#include "online/RemoteCarMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace CodeBase::Online {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr float DegToRad = 3.14159265358979323846f / 180.0f;

// The rotation as axis and signed angle in degrees, -180..180.
void SignedAngleAxis(const Quaternion& q, float& angle, Vector3& axis)
{
    q.ToAngleAxis(angle, axis);
    // 350 degrees becomes -10, so turns take the short way round.
    if (angle > 180.0f)
        angle -= 360.0f;
}

// One non-finite axis blended into _omega would stay there, as each new value is built from the
// last.
bool Finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

} // namespace

void RemoteCarMotion::SetTransit(float seconds)
{
    if (seconds > 0.0f && seconds < 1.0f)
        _transit = seconds;
}

void RemoteCarMotion::Reset()
{
    _head = 0;
    _count = 0;
    _ready = false;
    // The lowest float keeps the first state after a reset from passing for a repeat. The transit
    // and the averaged interval are kept.
    _lastTime = std::numeric_limits<float>::lowest();
    _hasSmoothedPosition = false;
    _hasSmoothedRotation = false;
    _correction = Vector3::Zero();
}

void RemoteCarMotion::Apply(const CarNetState& state)
{
    if (state.SimTime == _lastTime)
        return; // the same state read again
    if (_count > 0) {
        const int newest = Index(0);
        if (_playback > _time[newest]) {
            // We were extrapolating: what we showed and what the owner did differ.
            const float dt = state.SimTime - _time[newest];
            // The offset is the predicted position minus the reported one, so the shown car does
            // not jump. If the owner is 0.5 m behind the prediction, the target starts 0.5 m ahead
            // of the sample and fades back to it.
            _correction = Vector3::ClampMagnitude(
                _correction + _pos[newest] + _vel[newest] * dt - state.Position, CorrectionMaxMeters);
        }
        // Skipped for the first sample, where _lastTime is still the lowest float and would ruin
        // the average. An interval of 0.1 s moves 0.09 to 0.091.
        _spanEma += (state.SimTime - _lastTime - _spanEma) * SpanSmoothing;
    }
    _lastTime = state.SimTime;
    _head = (_head + 1) % BufferSize;
    _time[_head] = state.SimTime;
    _pos[_head] = state.Position;
    _rot[_head] = state.Rotation;
    _vel[_head] = state.Velocity;
    _count = std::min(_count + 1, BufferSize);

    Vector3 turnRate = Vector3::Zero();
    if (_count >= 2) {
        const int previous = Index(1);
        const float dt = _time[_head] - _time[previous];
        if (dt >= 0.0001f) {
            float angle = 0.0f;
            Vector3 axis;
            // The rotation from the previous sample to this one: 9 degrees in 0.1 s is about 1.57
            // rad/s. With no usable pair the rate stays zero and _omega decays.
            SignedAngleAxis(_rot[_head] * Quaternion::Inverse(_rot[previous]), angle, axis);
            if (Finite(axis))
                turnRate = axis * (angle * DegToRad / dt);
        }
    }
    _omega = _omega + (turnRate - _omega) * OmegaSmoothing;
}

// Needs at least one sample, which Step checks.
double RemoteCarMotion::PlaybackClock(float step, double nowUnscaled)
{
    const double newest = _time[Index(0)];
    // With the default transit and interval this is 0.04 + 0.045 + 0.05 + 0.06 = 0.195 s.
    const float lead = std::clamp(
        _transit + _spanEma * 0.5f + ProcessingMarginSeconds + PositionSmoothingSeconds, MinLeadSeconds, MaxLeadSeconds);
    const double goal = newest + lead;
    if (!_ready) {
        _firstStateTime = newest;
        _firstLocalTime = nowUnscaled;
        _playback = goal;
        _ready = true;
        return goal;
    }
    const double elapsed = nowUnscaled - _firstLocalTime;
    // An owner whose game time runs at half speed gives a rate of 0.5. Early on the elapsed time
    // is too short to divide by, so the default is used.
    const double rate = elapsed <= RateWarmupSeconds ? DefaultRate : (newest - _firstStateTime) / elapsed;
    const double advanced = _playback + rate * step;
    // Too far off to steer back gently: jump, and drop the drift and correction that belonged to
    // the old clock.
    if (std::fabs(goal - advanced) > ResyncSeconds) {
        _playback = goal;
        _drift = 0.0;
        _correction = Vector3::Zero();
    } else {
        // The goal leaps with each sample and stands still in between, so the error is averaged
        // first. An error of 0.2 s from zero drift gives 0.01, and the clock moves by 0.001 s.
        _drift += (goal - advanced - _drift) * DriftSmoothing;
        _playback = advanced + _drift * DriftCorrectionRate;
    }
    return _playback;
}

RemoteCarMotion::Pose RemoteCarMotion::SampleAt(double t) const
{
    if (_count == 0)
        return {};
    const int newest = Index(0);
    if (t >= _time[newest]) {
        const float dt = static_cast<float>(std::min(t - _time[newest], double(MaxExtrapolationSeconds)));
        const Vector3& p = _pos[newest];
        const Vector3& v = _vel[newest];
        Pose pose;
        // The cross product is the sideways acceleration of a turning car, so the path bends
        // instead of running straight on.
        pose.Position = p + v * dt + Vector3::Cross(_omega, v) * (0.5f * dt * dt);
        const float omegaLength = _omega.Magnitude();
        const float angle = omegaLength / DegToRad * dt;
        if (angle < 0.01f) {
            pose.Rotation = _rot[newest];
        } else {
            const Vector3 axis = omegaLength > 0.00001f ? _omega * (1.0f / omegaLength) : Vector3::Zero();
            pose.Rotation = Quaternion::AngleAxis(angle, axis) * _rot[newest];
        }
        return pose;
    }
    for (int k = 0; k + 1 < _count; ++k) {
        const int newer = Index(k), older = Index(k + 1);
        if (t >= _time[older]) {
            const float span = _time[newer] - _time[older];
            // Samples at 1.0 and 1.1 s with t at 1.025 give 0.25. Nearly equal times take the
            // newer pose instead of dividing by almost zero.
            const float f = span <= 0.0001f ? 1.0f : Clamp01(static_cast<float>((t - _time[older]) / span));
            return {Vector3::Lerp(_pos[older], _pos[newer], f), Quaternion::Slerp(_rot[older], _rot[newer], f)};
        }
    }
    // Earlier than anything kept: hold the oldest pose.
    const int oldest = Index(_count - 1);
    return {_pos[oldest], _rot[oldest]};
}

RemoteCarMotion::Pose RemoteCarMotion::Step(float step, double nowUnscaled)
{
    // Without samples the last smoothed pose is held.
    if (_count == 0)
        return {_smoothedPosition, _smoothedRotation};
    const double t = PlaybackClock(step, nowUnscaled);
    const Pose sampled = SampleAt(t);
    const Vector3 target = sampled.Position + _correction;
    // Faded after use, so a new correction counts in full once. A step of 0.02 s keeps 92 percent.
    _correction = _correction * (1.0f - Clamp01(step / CorrectionDecaySeconds));
    // The first pose is taken whole; otherwise the car would slide in from the origin.
    if (!_hasSmoothedPosition) {
        _smoothedPosition = target;
        _hasSmoothedPosition = true;
    } else {
        _smoothedPosition = _smoothedPosition + (target - _smoothedPosition) * Clamp01(step / PositionSmoothingSeconds);
    }
    if (!_hasSmoothedRotation) {
        _smoothedRotation = sampled.Rotation;
        _hasSmoothedRotation = true;
    } else {
        _smoothedRotation
            = Quaternion::Slerp(_smoothedRotation, sampled.Rotation, Clamp01(step / RotationSmoothingSeconds));
    }
    return {_smoothedPosition, _smoothedRotation};
}

RemoteCarMotion::Command RemoteCarMotion::Follow(float step, double nowUnscaled, float fixedStepGame,
    const Vector3& bodyPosition, const Quaternion& bodyRotation, const Vector3& bodyVelocity)
{
    Command command;
    command.Target = Step(step, nowUnscaled);
    // The command's velocities stay zero here, and the correction goes so that the next target is
    // the plain sample.
    if (Vector3::Distance(bodyPosition, command.Target.Position) > SnapDistance) {
        command.Snap = true;
        _correction = Vector3::Zero();
        return command;
    }
    const Vector3 newestVelocity = _count > 0 ? _vel[Index(0)] : Vector3::Zero();
    // A body 1 m behind asks for 15 m/s on top of the owner's velocity.
    const Vector3 wanted = Vector3::ClampMagnitude(
        newestVelocity + (command.Target.Position - bodyPosition) * FollowGain, MaxFollowSpeed);
    // A game step of 0.02 s allows a change of 3 m/s, so a sudden error does not jerk the body.
    command.Velocity = Vector3::MoveTowards(bodyVelocity, wanted, MaxFollowAccel * fixedStepGame);
    float angle = 0.0f;
    Vector3 axis;
    SignedAngleAxis(command.Target.Rotation * Quaternion::Inverse(bodyRotation), angle, axis);
    // 10 degrees off asks for about 2.1 rad/s.
    command.AngularVelocity = Finite(axis)
        ? Vector3::ClampMagnitude(axis * (angle * DegToRad * RotationFollowGain), MaxAngularSpeed)
        : Vector3::Zero();
    return command;
}

} // namespace CodeBase::Online
