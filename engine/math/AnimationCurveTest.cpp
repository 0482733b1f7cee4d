/*
 * Checks curve sampling against values worked out by hand, then the factory helpers and key
 * editing. The editing test runs on one curve whose state carries from line to line, so its
 * expected indices depend on the order of the calls.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeys)
{
    // The non-zero tangents matter: a curve that carried on along its end slopes would miss the
    // held values 2 and -4.
    const AnimationCurve curve({Keyframe(1.0f, 2.0f, 5.0f, 5.0f), Keyframe(3.0f, -4.0f, 7.0f, 7.0f)});
    for (const float t : {-100.0f, 0.0f, 1.0f})
        EXPECT_EQ(curve.Evaluate(t), 2.0f) << t;
    for (const float t : {3.0f, 3.5f, 1e6f})
        EXPECT_EQ(curve.Evaluate(t), -4.0f) << t;
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(2.0f, 9.0f)}).Evaluate(0.5f), 9.0f);
}

TEST(AnimationCurve, SegmentsAreCubicHermite)
{
    // Keys (0, 0, out 1) and (2, 1, in 3): p(t) = h00*0 + h10*dt*1 + h01*1 + h11*dt*3 with dt = 2.
    const AnimationCurve curve({Keyframe(2.0f, 1.0f, 3.0f, 0.0f), Keyframe(0.0f, 0.0f, 0.0f, 1.0f)});
    EXPECT_EQ(curve[0].time, 0.0f); // sorted
    const struct {
        float time, value;
    } cases[] = {
        // t = 0.5: h10 = 0.125, h01 = 0.5, h11 = -0.125 → 0.25 + 0.5 - 0.75
        {1.0f, 0.0f},
        // t = 0.25: h10 = 0.140625, h01 = 0.15625, h11 = -0.046875 → 0.28125 + 0.15625 - 0.28125
        {0.5f, 0.15625f},
        {0.0f, 0.0f},
        {2.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << c.time;

    // Slopes at the keys match the tangents.
    const float h = 1e-3f;
    // A difference quotient over a small step stands in for the slope, hence the looser tolerance
    // of 0.01.
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0.0f)) / h, 1.0f, 1e-2f);
    EXPECT_NEAR((curve.Evaluate(2.0f) - curve.Evaluate(2.0f - h)) / h, 3.0f, 1e-2f);
}

TEST(AnimationCurve, HelpersAndKeyEditing)
{
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 10.0f, 4.0f, 30.0f);
    EXPECT_NEAR(line.Evaluate(1.0f), 15.0f, 1e-5f);
    EXPECT_NEAR(line.Evaluate(3.0f), 25.0f, 1e-5f);
    EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 7.0f).Evaluate(0.3f), 7.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Flat tangents at both ends make the curve symmetric about its midpoint and slow to start: at
    // 0.1 it has only reached 0.028.
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);

    AnimationCurve c;
    EXPECT_EQ(c.AddKey(2.0f, 1.0f), 0);
    EXPECT_EQ(c.AddKey(0.0f, 5.0f), 0);
    EXPECT_EQ(c.AddKey(1.0f, 3.0f), 1);
    EXPECT_EQ(c.AddKey(1.0f, 9.0f), -1); // time taken
    EXPECT_EQ(c.Length(), 3);
    // Removing time 0 leaves 1 and 2, so the key now at time 3 lands at index 2 and time 1 moves
    // to the front.
    EXPECT_EQ(c.MoveKey(0, Keyframe(3.0f, 0.0f)), 2);
    EXPECT_EQ(c[0].time, 1.0f);
    c.RemoveKey(0);
    EXPECT_EQ(c.Length(), 2);
    EXPECT_THROW(c.RemoveKey(5), std::out_of_range);

    // The infinite outTangent turns the segment into a step, so the value is still 1 just before
    // the second key.
    const AnimationCurve step(
        {Keyframe(0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity()), Keyframe(1.0f, 2.0f)});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
}

} // namespace
} // namespace Engine
