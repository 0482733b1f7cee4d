/*
 * Computes eased progress from a tween's time with one closed formula per easing. Evaluate settles
 * the two ends first, so the formulas below see only times strictly between 0 and 1, and then
 * switches on the easing. The bounce and elastic families share OutBounce and Elastic, and their
 * In and InOut forms are built by mirroring or halving those curves. Nothing is stored between
 * calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Easing {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float HalfPi = Pi / 2.0f;
constexpr float TwoPi = Pi * 2.0f;

// Four parabolas of equal curvature, each shifted to its own low point. The first reaches 1 at t =
// 1/2.75, and the later ones meet at 1 as well. For example t = 0.5 falls in the second: 7.5625 *
// 0.04545² + 0.75 = 0.765625.
float OutBounce(float t)
{
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The classic elastic forms: amplitude a (at least 1), period p, and the
// phase s that makes the curve leave 0 and reach 1 exactly.
struct Elastic {
    // The order of these fields matters: s is computed from a and p, so both must be initialised
    // before it.
    float a;
    float p;
    float s;
    // Raising the amplitude to at least 1 keeps 1/a inside the domain of asin; below 1 the phase
    // would be NaN.
    Elastic(float amplitude, float period)
        : a(std::max(amplitude, 1.0f))
        , p(period)
        , s(p / TwoPi * std::asin(1.0f / a))
    {
    }
    // Growing swing before a point (v <= 0) and decaying swing after it (v >= 0).
    float Before(float v) const { return a * std::pow(2.0f, 10.0f * v) * std::sin((v - s) * TwoPi / p); }
    float After(float v) const { return a * std::pow(2.0f, -10.0f * v) * std::sin((v - s) * TwoPi / p); }
};

} // namespace

float Evaluate(Ease ease, float t, float overshoot, float period)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(t > 0.0f))
        return 0.0f;
    // Some formulas only come close to their ends: OutExpo at t = 1 would give 1 - 2^-10, about
    // 0.999. Returning here makes the end exact.
    if (t >= 1.0f)
        return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - u * u;
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - u * u * u * u;
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1.0f - u * u * u * u * u;
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - 16.0f * u * u * u * u * u;
    case Ease::InSine: return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine: return std::sin(t * HalfPi);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(Pi * t));
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - u * u);
    case Ease::InOutCirc:
        return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                        : 0.5f * (std::sqrt(1.0f - 4.0f * u * u) + 1.0f);
    case Ease::InBack: return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: return 1.0f - u * u * ((overshoot + 1.0f) * u - overshoot);
    case Ease::InOutBack: {
        // Each half is drawn at half height, which would halve the overshoot too. The factor makes
        // up for it: 1.70158 becomes about 2.595, whose dip of 0.2 is halved back to 0.1.
        const float s = overshoot * 1.525f;
        if (t < 0.5f) {
            const float v = 2.0f * t;
            return 0.5f * v * v * ((s + 1.0f) * v - s);
        }
        const float v = 2.0f * u;
        return 1.0f - 0.5f * v * v * ((s + 1.0f) * v - s);
    }
    case Ease::InElastic: return -Elastic(overshoot, period > 0.0f ? period : 0.3f).Before(t - 1.0f);
    case Ease::OutElastic: return Elastic(overshoot, period > 0.0f ? period : 0.3f).After(t) + 1.0f;
    case Ease::InOutElastic: {
        const Elastic e(overshoot, period > 0.0f ? period : 0.45f);
        // v runs from -1 to 1. Before(0) and After(0) are both -1, so the halves meet at 0.5.
        const float v = 2.0f * t - 1.0f;
        return t < 0.5f ? -0.5f * e.Before(v) : 0.5f * e.After(v) + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(u);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

} // namespace Engine::Easing
