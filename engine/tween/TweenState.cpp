/*
 * Turns a time in seconds into loops, eased values and callbacks for one tween. Goto takes an
 * absolute position, works out the pass and the fraction within it, and hands both to ApplyLoop,
 * which eases the fraction and calls Apply. Complete and Kill reach the end through Goto, so they
 * fire the same callbacks as normal play. The free functions at the end supply the punch curve and
 * the random numbers for shakes.
 */
#include "engine/tween/detail/TweenState.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace Engine::detail {

float TweenState::FullDuration() const
{
    if (loops < 0)
        return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(std::max(loops, 1));
}

bool TweenState::LinkAlive() const
{
    // The flag tells a tween that was never linked from one whose object is gone; the handle alone
    // is not asked.
    if (linkedObject && !linkObject.Alive())
        return false;
    if (linkedComponent && !linkComponent.Alive())
        return false;
    return !linkAlive || linkAlive();
}

// The result says whether the tween may go on: a callback can kill it or destroy its object, and
// Goto must then touch nothing more. quiet skips the call but not this check.
bool TweenState::Fire(const std::function<void()>& callback, bool quiet)
{
    if (!quiet && callback) {
        // A copy: the callback may replace itself on this tween while it runs.
        const std::function<void()> call = callback;
        call();
    }
    return !killed && LinkAlive();
}

void TweenState::ApplyLoop(float fraction, int loop, bool quiet)
{
    // Odd Yoyo passes run backwards: loop 1 at fraction 0.25 eases 0.75. A curve that returns a
    // non-finite value falls back to linear.
    const bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float p = back ? 1.0f - fraction : fraction;
    float e = customEase ? customEase(p) : Easing::Evaluate(ease, p, overshoot, period);
    if (!std::isfinite(e))
        e = p;
    Apply(e, loopType == LoopType::Incremental ? loop : 0, quiet);
}

void TweenState::Goto(float to, bool quiet)
{
    if (killed || !LinkAlive())
        return;
    if (!(to > 0.0f))
        to = 0.0f; // also NaN
    if (to < delay) {
        // ResetToStart zeroes position, so the new one must be stored after it.
        if (started)
            ResetToStart();
        position = to;
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (!Fire(onStart, quiet))
            return;
    }

    const float full = FullDuration();
    to = std::min(to, full);
    const bool backwards = to < position;
    position = to;
    const bool finite = loops >= 0;
    const bool atEnd = finite && to >= full;
    int loop = 0;
    float fraction = 1.0f;
    // The end is handled apart because dividing there would give one loop too many: 3 loops of 2 s
    // end at t = 6, and 6 / 2 is 3, while the last index is 2.
    if (atEnd) {
        loop = std::max(loops, 1) - 1;
    } else if (duration > 0.0f) {
        // With delay 0.5, duration 2 and to = 5, t is 4.5, loop is 2 and fraction is 0.25.
        const float t = to - delay;
        loop = static_cast<int>(std::floor(t / duration));
        if (finite)
            loop = std::min(loop, std::max(loops, 1) - 1);
        fraction = std::clamp((t - static_cast<float>(loop) * duration) / duration, 0.0f, 1.0f);
    }
    if (!atEnd)
        complete = false;

    if (loop != lastLoop) {
        if (loop > lastLoop && !backwards) {
            // The loop being left is shown at its end before the next begins.
            ApplyLoop(1.0f, lastLoop, quiet);
            // A long step can cross several passes; onStepComplete fires once for each, though
            // only the first one left is shown at its end.
            for (int i = lastLoop; i < loop; ++i) {
                ++completedLoops;
                if (!Fire(onStepComplete, quiet))
                    return;
            }
            if (loopType != LoopType::Yoyo)
                Rewind();
        } else {
            completedLoops = loop;
        }
        lastLoop = loop;
    }

    ApplyLoop(fraction, loop, quiet);
    if (!Fire(onUpdate, quiet))
        return;
    // The last pass is never left, so its onStepComplete fires here. The complete flag keeps a
    // second Goto to the end from firing again.
    if (atEnd && !complete) {
        complete = true;
        completedLoops = std::max(loops, 1);
        if (!Fire(onStepComplete, quiet))
            return;
        Fire(onComplete, quiet);
    }
}

void TweenState::Kill(bool andComplete)
{
    if (killed)
        return;
    if (!LinkAlive()) {
        killed = true; // the target is gone: nothing of it may be touched
        return;
    }
    if (andComplete && loops >= 0 && !complete)
        Goto(FullDuration());
    // A callback during Goto may have killed the tween, and onKill must not run twice.
    if (killed)
        return;
    killed = true;
    Fire(onKill, false);
}

void TweenState::Complete()
{
    if (killed || complete || loops < 0)
        return;
    Goto(FullDuration());
}

// started stays true, so playing again does not repeat Startup or onStart.
void TweenState::ResetToStart()
{
    position = 0.0f;
    complete = false;
    completedLoops = 0;
    lastLoop = 0;
    if (started && LinkAlive())
        RewindToStart();
}

void TweenState::Restart()
{
    if (killed)
        return;
    ResetToStart();
    playing = true;
}

float PunchWave(float t, int vibrato, float elasticity)
{
    if (!(t > 0.0f) || t >= 1.0f)
        return 0.0f;
    const float v = static_cast<float>(std::max(vibrato, 1));
    float wave = std::sin(v * std::numbers::pi_v<float> * t);
    if (wave < 0.0f)
        wave *= std::clamp(elasticity, 0.0f, 1.0f);
    // With vibrato 10 the first peak is at 0.05, at full height. At t = 0.15 the sine is -1 and
    // the envelope about 0.89, so elasticity 0.5 gives about -0.45.
    const float firstPeak = 1.0f / (2.0f * v);
    const float envelope = t <= firstPeak ? 1.0f : (1.0f - t) / (1.0f - firstPeak);
    return wave * envelope;
}

std::uint32_t NextShakeSeed()
{
    static std::atomic<std::uint32_t> counter{0};
    const std::uint32_t n = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    // The low bit keeps the seed from being 0, which ShakeRandom's shifts and xors could never
    // leave.
    return n * 2654435761u | 1u;
}

float ShakeRandom(std::uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 gives 0..2, and subtracting 1 moves that to -1..1.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

} // namespace Engine::detail
