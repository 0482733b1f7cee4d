/*
 * Checks the easing curves in two ways. The first test compares a selection of easings with
 * double-precision formulas kept in this file, at five times each. The second runs through the
 * whole enum and checks exact ends, clamping, NaN, finite values and the absence of jumps, without
 * knowing any curve's shape.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr double Pi = std::numbers::pi;

// The classic closed forms, written out here independently of the engine.
double OutBounce(double t)
{
    const double n = 7.5625, d = 2.75;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d)
        return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d)
        return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

double OutElastic(double t, double a, double p)
{
    // The bare formula misses 1 at the end: with a = 1 and p = 0.3 it gives about 1.0005, far
    // outside the test's tolerance of 1e-5. The engine returns exact ends, so this reference must
    // as well.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    // There is no clamp on a here, so rows must pass an amplitude of at least 1; a smaller one
    // makes asin return NaN.
    const double s = p / (2 * Pi) * std::asin(1 / a);
    return a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * Pi / p) + 1;
}

struct Row {
    const char* name;
    Ease ease;
    std::function<double(double)> closedForm;
    // Rows that leave these two out call Evaluate with the same values as its own default
    // arguments.
    float overshootOrAmplitude = Easing::DefaultOvershoot;
    float period = 0.0f;
};

TEST(Ease, TableAgreesWithTheClosedForms)
{
    const double s = 1.70158;
    // Parameters appear twice in a row, once inside the formula and once as the arguments for
    // Evaluate, and must be changed together. In the row with overshoot 2, the factor 3 is
    // overshoot + 1.
    const Row rows[] = {
        {"Linear", Ease::Linear, [](double t) { return t; }},
        {"InQuad", Ease::InQuad, [](double t) { return t * t; }},
        {"OutQuad", Ease::OutQuad, [](double t) { return t * (2 - t); }},
        {"InOutCubic", Ease::InOutCubic,
            [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
        {"OutQuart", Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
        {"InQuint", Ease::InQuint, [](double t) { return std::pow(t, 5); }},
        {"OutSine", Ease::OutSine, [](double t) { return std::sin(t * Pi / 2); }},
        {"InOutSine", Ease::InOutSine, [](double t) { return -(std::cos(Pi * t) - 1) / 2; }},
        {"InExpo", Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
        {"InCirc", Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
        {"OutBack", Ease::OutBack, [s](double t) { return 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2); }},
        {"OutBack overshoot 2", Ease::OutBack,
            [](double t) { return 1 + 3 * std::pow(t - 1, 3) + 2 * std::pow(t - 1, 2); }, 2.0f},
        {"OutBounce", Ease::OutBounce, OutBounce},
        {"InBounce", Ease::InBounce, [](double t) { return 1 - OutBounce(1 - t); }},
        {"OutElastic amplitude 1", Ease::OutElastic, [](double t) { return OutElastic(t, 1, 0.3); }, 1.0f, 0.3f},
        {"OutElastic amplitude 1.5 period 0.6", Ease::OutElastic, [](double t) { return OutElastic(t, 1.5, 0.6); },
            1.5f, 0.6f},
    };
    for (const auto& row : rows) {
        // Quarters are exact in both float and double, so the cast adds no error of its own to the
        // comparison.
        for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const double expected = row.closedForm(t);
            EXPECT_NEAR(
                Easing::Evaluate(row.ease, static_cast<float>(t), row.overshootOrAmplitude, row.period), expected, 1e-5)
                << row.name << " at t = " << t;
        }
    }
}

TEST(Ease, EveryEasingRunsFromZeroToOneAndStaysFinite)
{
    // Relies on the enumerators being consecutive, with Linear first and InOutBounce last. An
    // easing added between them is covered automatically; one added after InOutBounce needs a new
    // upper bound.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, -3.0f), 0.0f) << e; // clamped
        EXPECT_EQ(Easing::Evaluate(ease, NAN), 0.0f) << e;
        float previous = 0.0f;
        bool continuous = true;
        for (int i = 1; i <= 1000; ++i) {
            // A change below 0.05 in a step of 0.001 allows slopes up to 50. The steep start of
            // OutElastic, at the default arguments, has a slope of about 36 and passes.
            const float v = Easing::Evaluate(ease, static_cast<float>(i) / 1000.0f);
            ASSERT_TRUE(std::isfinite(v)) << e;
            // The InOut halves must meet: no jumps anywhere on the curve.
            continuous = continuous && std::abs(v - previous) < 0.05f;
            previous = v;
        }
        // Checked once after the loop, so a broken curve reports one failure instead of one per
        // sample.
        EXPECT_TRUE(continuous) << "easing " << e << " jumps";
    }
}

} // namespace
} // namespace Engine
