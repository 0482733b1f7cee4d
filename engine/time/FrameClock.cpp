/*
 * Turns wall-clock frame lengths into scaled time and pays that time out in fixed steps.
 * BeginFrame adds the scaled delta to _owed; each successful BeginFixedStep takes one step length
 * off and shows the step's deltaTime and time. EndFixedStep then puts back the frame's values kept
 * in _frameDelta and _frameTime.
 */
#include "engine/time/FrameClock.h"

#include <cmath>

namespace Engine {

namespace {
constexpr double DefaultStep = 0.02;
// Sums of float-sized deltas drift by far less than this; without it a frame
// that owes exactly one step could lose it to rounding.
constexpr double StepTolerance = 1e-9;
} // namespace

double FrameClock::StepLength() const
{
    const double step = _time.fixedDeltaTime;
    return (std::isfinite(step) && step > 0.0) ? step : DefaultStep;
}

double FrameClock::Scale() const
{
    const double scale = _time.timeScale;
    return (std::isfinite(scale) && scale > 0.0) ? scale : 0.0;
}

void FrameClock::BeginFrame(double realDeltaSeconds)
{
    if (_time.inFixedStep)
        EndFixedStep();
    const double real = (std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0.0) ? realDeltaSeconds : 0.0;
    double capped = real;
    // The cap limits scaled time only. With the default settings, a 2 s stall adds 2 s to
    // unscaledTime but about 0.333 s to _owed: 16 steps, with about 0.013 s carried over.
    const double cap = _time.maximumDeltaTime;
    if (std::isfinite(cap) && cap > 0.0 && capped > cap)
        capped = cap;
    const double scaled = capped * Scale();

    ++_time.frameCount;
    _time.unscaledDeltaTime = static_cast<float>(real);
    _time.unscaledTime += real;
    _time.deltaTime = static_cast<float>(scaled);
    _time.time += scaled;
    _owed += scaled;
    _frameDelta = _time.deltaTime;
    _frameTime = _time.time;
}

bool FrameClock::BeginFixedStep()
{
    if (_time.inFixedStep)
        EndFixedStep();
    const double step = StepLength();
    if (_owed + StepTolerance < step)
        return false;
    _owed -= step;
    // StepTolerance can admit a step that is owed a hair too little, which would leave a tiny debt
    // here.
    if (_owed < 0.0)
        _owed = 0.0;
    _time.fixedTime += step;
    ++_time.fixedStepCount;
    _time.inFixedStep = true;
    _time.deltaTime = static_cast<float>(step);
    _time.time = _time.fixedTime;
    return true;
}

void FrameClock::EndFixedStep()
{
    if (!_time.inFixedStep)
        return;
    _time.inFixedStep = false;
    _time.deltaTime = _frameDelta;
    _time.time = _frameTime;
}

} // namespace Engine
