#pragma once

#include <cmath>
#include <limits>

// Scalar helpers for game code: interpolation, clamping, angle arithmetic and
// damping. Angles are in degrees unless a name says Rad. Everything here is
// plain IEEE float arithmetic (no fast-math), so results are the same on every
// machine that runs the same build.
namespace Engine::Mathf {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The smallest positive float (denormal), as game code compares against it.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// --- Clamping -------------------------------------------------------------

inline constexpr float Clamp(float value, float min, float max)
{
    return value < min ? min : (value > max ? max : value);
}
inline constexpr int Clamp(int value, int min, int max)
{
    return value < min ? min : (value > max ? max : value);
}
inline constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

// --- Interpolation --------------------------------------------------------

// a + (b - a) * t with t limited to 0..1.
inline constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
inline constexpr float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
// Where value lies between a and b, limited to 0..1; 0 when a == b.
inline constexpr float InverseLerp(float a, float b, float value)
{
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
// Moves current towards target by at most maxDelta (a negative maxDelta moves away).
inline float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Hermite ease between from and to: zero slope at both ends; t limited to 0..1.
inline float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// --- Wrapping and angles --------------------------------------------------

// t wrapped into 0..length (for positive length); works for negative t. The
// result is below length except when rounding a tiny negative t lands on it.
inline float Repeat(float t, float length)
{
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced between 0 and length: 0 → length → 0 → ...
inline float PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// The shortest difference target - current in degrees, in -180 < d <= 180.
inline float DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}
// Lerp that takes the short way round; t limited to 0..1.
inline float LerpAngle(float a, float b, float t)
{
    return a + DeltaAngle(a, b) * Clamp01(t);
}
// MoveTowards for angles: takes the short way round and lands exactly on target.
inline float MoveTowardsAngle(float current, float target, float maxDelta)
{
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// --- Damping --------------------------------------------------------------

// Critically damped spring towards target that reaches it in about smoothTime
// seconds without overshooting. currentVelocity (units per second) carries the
// spring's state between calls; maxSpeed limits the speed (pass Infinity for
// none). A deltaTime of 0 or less returns current and leaves the velocity.
float SmoothDamp(
    float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime);
// SmoothDamp for angles in degrees: takes the short way round.
float SmoothDampAngle(
    float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime);

// --- Comparison and rounding ----------------------------------------------

// True when a and b differ by less than a millionth of the larger magnitude
// (or by a few denormals near zero).
inline bool Approximately(float a, float b)
{
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}
// 1 for positive values and zero, -1 for negative ones.
inline constexpr float Sign(float f)
{
    return f >= 0.0f ? 1.0f : -1.0f;
}
// Nearest integer, halves to the even one (2.5 → 2, 3.5 → 4), under the
// default rounding mode, which the game never changes.
// Float to int without undefined behaviour: NaN gives 0, values beyond the
// int range give its ends (a plain cast of those is undefined).
inline int SaturateToInt(double d)
{
    if (!(d == d))
        return 0;
    if (d >= 2147483647.0)
        return 2147483647;
    if (d <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(d);
}
// a + b held to the int range: counters that an edited save can bring near
// the limit must not wrap into negative coins or levels.
inline int SaturatingAdd(int a, int b)
{
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? 2147483647 : -2147483647 - 1;
}
inline int SaturatingSubtract(int a, int b)
{
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? 2147483647 : -2147483647 - 1;
}
inline int RoundToInt(float f)
{
    return SaturateToInt(std::nearbyint(f));
}
inline float Round(float f)
{
    return std::nearbyint(f);
}
inline int FloorToInt(float f)
{
    return SaturateToInt(std::floor(f));
}
inline int CeilToInt(float f)
{
    return SaturateToInt(std::ceil(f));
}

inline constexpr float Min(float a, float b)
{
    return a < b ? a : b;
}
inline constexpr float Max(float a, float b)
{
    return a > b ? a : b;
}
inline constexpr int Min(int a, int b)
{
    return a < b ? a : b;
}
inline constexpr int Max(int a, int b)
{
    return a > b ? a : b;
}

} // namespace Engine::Mathf
