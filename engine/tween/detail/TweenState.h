#pragma once

// The tween machinery behind Tween handles: the timing state every tween
// shares, the value tweens (templates, so any type with + - and * float can
// be tweened) and punch and shake. Sequences live in SequenceState.h.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h" // Handle<Object> and Handle<Component> need both types complete
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine::detail {

class TweenState {
public:
    virtual ~TweenState() = default;

    // --- settings -------------------------------------------------------------
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::DefaultOvershoot;
    float period = 0.0f;
    std::function<float(float)> customEase;
    bool unscaled = false;
    float timeScale = 1.0f;
    bool autoKill = true;
    bool relative = false;
    const void* target = nullptr;
    Handle<Object> linkObject;
    Handle<Component> linkComponent;
    std::function<bool()> linkAlive;
    bool linkedObject = false; // once a link reads dead the tween is over
    bool linkedComponent = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // --- state ------------------------------------------------------------------
    float position = 0.0f; // seconds since the start, delay included
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    int completedLoops = 0;
    int lastLoop = 0;
    TweenState* parent = nullptr; // the sequence holding it

    // delay + duration * loops; infinite for -1 loops.
    float FullDuration() const;
    bool LinkAlive() const;

    // Moves to `to` seconds since the start, applying the value and firing
    // callbacks (not when `quiet`: a sequence rewinding its items).
    void Goto(float to, bool quiet = false);
    void Kill(bool complete);
    void Complete();
    void Restart();
    // Back to the state before the start (start value shown if it had started).
    void ResetToStart();

protected:
    // First time the tween starts: read start values.
    virtual void Startup() { }
    // Sets the value for eased progress `e` of loop `loop` (Incremental loops
    // pass their index, other loop types 0).
    virtual void Apply(float e, int loop, bool quiet) = 0;
    // A Restart or Incremental loop begins again (sequences put their items back).
    virtual void Rewind() { }
    // Goto reached a time before the start after having started.
    virtual void RewindToStart() { ApplyLoop(0.0f, 0, true); }

    void ApplyLoop(float fraction, int loop, bool quiet);
    bool Fire(const std::function<void()>& callback, bool quiet);
};

// Arithmetic on tweened values: start + change * t, rounded for integers
// (halves to even) so a counting label shows whole numbers.
template <typename T> struct TweenMath {
    static T At(const T& start, const T& change, float t) { return start + change * t; }
    static T Change(const T& from, const T& to) { return to - from; }
};
template <> struct TweenMath<int> {
    static int At(int start, int change, float t)
    {
        return static_cast<int>(std::nearbyint(static_cast<double>(start) + static_cast<double>(change) * t));
    }
    static int Change(int from, int to) { return to - from; }
};

template <typename T> class ValueTween final : public TweenState {
public:
    std::function<T()> getter; // may be empty when the start is given
    std::function<void(T)> setter;
    T startValue{};
    T endValue{};
    bool hasStart = false;

protected:
    void Startup() override
    {
        if (!hasStart && getter)
            startValue = getter();
        if (relative)
            endValue = startValue + endValue;
        _change = TweenMath<T>::Change(startValue, endValue);
    }
    void Apply(float e, int loop, bool) override
    {
        if (setter)
            setter(TweenMath<T>::At(startValue, _change, e + static_cast<float>(loop)));
    }

private:
    T _change{};
};

// The oscillation of a punch at progress t: full strength at the first swing,
// then dying away linearly to rest at t = 1. `vibrato` counts half-swings;
// `elasticity` scales the swings back past the start (0: never past it).
float PunchWave(float t, int vibrato, float elasticity);

template <typename T> class PunchTween final : public TweenState {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T punch{};
    int vibrato = 10;
    float elasticity = 1.0f;

protected:
    void Startup() override { _origin = getter ? getter() : T{}; }
    void Apply(float e, int, bool) override
    {
        if (setter)
            setter(_origin + punch * PunchWave(e, vibrato, elasticity));
    }

private:
    T _origin{};
};

// Component-wise helpers for shakes of floats, Vector2 and Vector3.
inline constexpr int Components(float)
{
    return 1;
}
inline constexpr int Components(const Vector2&)
{
    return 2;
}
inline constexpr int Components(const Vector3&)
{
    return 3;
}
inline float& Component(float& v, int)
{
    return v;
}
inline float& Component(Vector2& v, int i)
{
    return v[i];
}
inline float& Component(Vector3& v, int i)
{
    return v[i];
}

// Deterministic numbers for shake randomness: shakes never draw from the
// game's seeded generator, which online races rely on staying in step.
std::uint32_t NextShakeSeed();
float ShakeRandom(std::uint32_t& state); // -1..1

template <typename T> class ShakeTween final : public TweenState {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T strength{};
    int vibrato = 10; // shakes over the whole duration
    float randomness = 90.0f; // degrees: 0 alternates exactly, 180 is any direction
    bool snapping = false;
    bool fadeOut = true;
    std::uint32_t seed = 1;

protected:
    void Startup() override
    {
        _origin = getter ? getter() : T{};
        const int shakes = std::max(vibrato, 1);
        std::uint32_t rng = seed;
        const float spread = std::min(std::abs(randomness), 180.0f) * 3.14159265f / 180.0f;
        _points.assign(static_cast<std::size_t>(shakes) + 2, T{});
        for (int k = 1; k <= shakes; ++k) {
            const float amplitude = fadeOut ? 1.0f - static_cast<float>(k - 1) / static_cast<float>(shakes) : 1.0f;
            const float side = (k % 2 == 1) ? 1.0f : -1.0f;
            T& p = _points[static_cast<std::size_t>(k)];
            p = strength;
            for (int c = 0; c < Components(p); ++c)
                Component(p, c) *= amplitude * side * std::cos(spread * ShakeRandom(rng));
        }
    }
    void Apply(float e, int, bool) override
    {
        if (!setter)
            return;
        const int segments = static_cast<int>(_points.size()) - 1;
        const float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(segments);
        const int i = std::min(static_cast<int>(x), segments - 1);
        const float f = x - static_cast<float>(i);
        const T& a = _points[static_cast<std::size_t>(i)];
        const T& b = _points[static_cast<std::size_t>(i) + 1];
        T value = _origin + (a + (b - a) * f); // the last point is 0: ends exactly at rest
        if (snapping)
            for (int c = 0; c < Components(value); ++c)
                Component(value, c) = std::nearbyint(Component(value, c));
        setter(value);
    }

private:
    T _origin{};
    std::vector<T> _points; // offsets at evenly spaced times; rest at both ends
};

// A tween with no value: a delay before a call.
class EmptyTween final : public TweenState {
protected:
    void Apply(float, int, bool) override { }
};

} // namespace Engine::detail
