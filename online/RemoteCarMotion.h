#pragma once

#include <array>
#include <limits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace CodeBase::Online {

// One replicated state of a remote car, in its owner's fixed-step game time.
struct CarNetState {
    float SimTime = 0.0f; // seconds
    Engine::Vector3 Position;
    Engine::Quaternion Rotation = Engine::Quaternion::Identity();
    Engine::Vector3 Velocity; // m/s
};

// Follows a remote car's replicated states smoothly. Keeps the last 32
// samples in a ring; a playback clock in the owner's time leads the newest
// sample by an estimate of the delivery delay (transit + half the sample
// interval + processing and smoothing margins, 0.04..0.25 s) and runs at the
// rate the owner's time advances against local real time; the pose at the
// clock is interpolated between samples, or extrapolated past the newest
// (velocity and turn rate, at most 0.35 s); a new sample that contradicts the
// extrapolation adds a correction of at most 2 m that fades over 0.25 s; the
// result is smoothed over 0.06 s (position) and 0.08 s (rotation).
//
//     Apply(state)                  each replicated state (repeats are ignored)
//     Step(step, nowUnscaled, ...)  each physics step: the target pose
//     Reset()                       at deactivation: the ring and clock go
//
// No allocation after construction. Times in seconds; `step` is one physics
// step in unscaled time.
class RemoteCarMotion {
public:
    static constexpr int BufferSize = 32;
    static constexpr float MinLeadSeconds = 0.04f;
    static constexpr float MaxLeadSeconds = 0.25f;
    static constexpr float ProcessingMarginSeconds = 0.05f;
    static constexpr float DefaultTransitSeconds = 0.04f;
    static constexpr float DefaultSpanSeconds = 0.09f;
    static constexpr float SpanSmoothing = 0.1f;
    static constexpr float DriftSmoothing = 0.05f;
    static constexpr float DriftCorrectionRate = 0.1f;
    static constexpr float DefaultRate = 1.0f;
    static constexpr float RateWarmupSeconds = 0.5f;
    static constexpr float MaxExtrapolationSeconds = 0.35f;
    static constexpr float RotationSmoothingSeconds = 0.08f;
    static constexpr float PositionSmoothingSeconds = 0.06f;
    static constexpr float OmegaSmoothing = 0.4f;
    static constexpr float ResyncSeconds = 0.5f;
    static constexpr float SnapDistance = 8.0f; // metres
    static constexpr float CorrectionDecaySeconds = 0.25f;
    static constexpr float CorrectionMaxMeters = 2.0f;
    static constexpr float FollowGain = 15.0f; // per second
    static constexpr float MaxFollowSpeed = 80.0f; // m/s
    static constexpr float MaxFollowAccel = 150.0f; // m/s^2
    static constexpr float RotationFollowGain = 12.0f; // per second
    static constexpr float MaxAngularSpeed = 20.0f; // rad/s

    struct Pose {
        Engine::Vector3 Position;
        Engine::Quaternion Rotation = Engine::Quaternion::Identity();
    };
    // What a physics step asks of the car body.
    struct Command {
        bool Snap = false; // put the body at Target with zero velocities
        Pose Target; // the smoothed pose
        Engine::Vector3 Velocity; // else: the new body velocity
        Engine::Vector3 AngularVelocity; // and angular velocity (rad/s)
    };

    void Apply(const CarNetState& state);
    // Taken only when 0 < seconds < 1.
    void SetTransit(float seconds);
    void Reset();
    bool Empty() const { return _count == 0; }
    int Count() const { return _count; }

    // The playback clock and the sampled, corrected, smoothed pose.
    Pose Step(float step, double nowUnscaled);
    // Step, then the follower's commands for a body at (position, rotation,
    // velocity); `fixedStepGame` is the physics step in game time.
    Command Follow(float step, double nowUnscaled, float fixedStepGame, const Engine::Vector3& bodyPosition,
        const Engine::Quaternion& bodyRotation, const Engine::Vector3& bodyVelocity);

    // Read-outs for tests and diagnostics.
    double Playback() const { return _playback; }
    const Engine::Vector3& Correction() const { return _correction; }
    float Transit() const { return _transit; }
    float SpanEma() const { return _spanEma; }
    const Engine::Vector3& Omega() const { return _omega; }
    Pose SampleAt(double t) const;

private:
    int Index(int k) const { return (_head - k + BufferSize) % BufferSize; }
    double PlaybackClock(float step, double nowUnscaled);

    std::array<float, BufferSize> _time{};
    std::array<Engine::Vector3, BufferSize> _pos{};
    std::array<Engine::Quaternion, BufferSize> _rot{};
    std::array<Engine::Vector3, BufferSize> _vel{};
    int _head = 0;
    int _count = 0;
    float _lastTime = std::numeric_limits<float>::lowest();
    double _playback = 0.0;
    bool _ready = false;
    double _firstStateTime = 0.0;
    double _firstLocalTime = 0.0;
    double _drift = 0.0;
    Engine::Vector3 _correction;
    float _transit = DefaultTransitSeconds;
    float _spanEma = DefaultSpanSeconds;
    Engine::Vector3 _smoothedPosition;
    bool _hasSmoothedPosition = false;
    Engine::Quaternion _smoothedRotation = Engine::Quaternion::Identity();
    bool _hasSmoothedRotation = false;
    Engine::Vector3 _omega;
};

} // namespace CodeBase::Online
