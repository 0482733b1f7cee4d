#pragma once

#include "engine/time/Time.h"

namespace Engine {

// Advances a Time record frame by frame and hands out the fixed steps that
// scaled time owes. The owed remainder carries over between frames, so the
// number of steps over a run matches the scaled time simulated, whatever the
// frame length.
//
//     clock.BeginFrame(realSeconds);
//     while (clock.BeginFixedStep()) {
//         ... one physics step of time.fixedDeltaTime ...
//         clock.EndFixedStep();
//     }
//     ... per-frame work ...
//
// The step length is read at every step, so a change of fixedDeltaTime (or of
// timeScale) inside a step applies from the next one.
class FrameClock {
public:
    explicit FrameClock(Time& time)
        : _time(time)
    {
    }

    // Starts a frame that lasted realDeltaSeconds of wall time (negative or
    // non-finite lengths count as 0). Updates deltaTime, unscaledDeltaTime,
    // time, unscaledTime and frameCount.
    void BeginFrame(double realDeltaSeconds);

    // If a fixed step is owed, enters it and returns true: fixedTime and
    // fixedStepCount advance, inFixedStep is set, deltaTime reads the step
    // length and time reads fixedTime until EndFixedStep().
    bool BeginFixedStep();
    void EndFixedStep();

    // Scaled seconds owed to fixed steps but not yet simulated (less than one
    // step between frames).
    double Owed() const { return _owed; }

    // The step length in use: fixedDeltaTime, or 0.02 when that is unusable.
    double StepLength() const;
    // timeScale, or 0 when that is negative or not finite.
    double Scale() const;

private:
    Time& _time;
    double _owed = 0.0;
    float _frameDelta = 0.0f;
    double _frameTime = 0.0;
};

} // namespace Engine
