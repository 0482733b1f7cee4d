/*
 * Checks the scalar helpers against tables of hand-worked values and short simulated frame loops.
 * Table rows run under SCOPED_TRACE, so a failure names the row's input. The damping tests feed
 * the returned value and the same velocity variable into the next call, because the spring keeps
 * its state there between frames.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace Engine {
namespace {

// One row holds the expected result of both functions for the same t and length.
struct WrapCase {
    float t, length, repeat, pingPong;
};

TEST(Mathf, RepeatAndPingPongWrapBothWays)
{
    // For t = -4 and length = 3, floor(-4 / 3) is -2, so Repeat gives -4 + 6 = 2; PingPong wraps
    // by 6, also to 2, and returns 3 - |2 - 3| = 2. At t = 3 they part: Repeat is back at 0 while
    // PingPong is at its peak.
    const WrapCase cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},
        {2.5f, 3.0f, 2.5f, 2.5f},
        {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},
        {7.0f, 3.0f, 1.0f, 1.0f},
        {-1.0f, 3.0f, 2.0f, 1.0f},
        {-4.0f, 3.0f, 2.0f, 2.0f},
        {6.0f, 3.0f, 0.0f, 0.0f},
        {-0.5f, 1.0f, 0.5f, 0.5f},
        {370.0f, 360.0f, 10.0f, 350.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
    }
}

TEST(Mathf, DeltaAngleTakesTheShortWayInMinus180To180)
{
    // A half turn comes out as +180 from either side, since -180 wraps to 180 and that is not
    // above the limit. A target of 190 is above it and becomes 190 - 360 = -170.
    const struct {
        float current, target, delta;
    } cases[] = {
        {0, 90, 90},
        {90, 0, -90},
        {350, 10, 20},
        {10, 350, -20},
        {0, 180, 180},
        {0, -180, 180},
        {0, 540, 180},
        {-720, 45, 45},
        {1080, 1079, -1},
        {0, 190, -170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
    }
    // The result is not wrapped: 350 + 20 * 0.5 stays 360 rather than becoming 0.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step larger than the 20-degree gap returns the target as given, 10, not the equivalent
    // 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(Mathf, RoundingHalvesGoToEven)
{
    // The row for -0.5 separates the three: rounding and ceil give -0, which converts to 0, while
    // floor gives -1.
    const struct {
        float value;
        int round, floor, ceil;
    } cases[] = {
        {2.5f, 2, 2, 3},
        {3.5f, 4, 3, 4},
        {-2.5f, -2, -3, -2},
        {0.5f, 0, 0, 1},
        {1.5f, 2, 1, 2},
        {2.4999f, 2, 2, 3},
        {-0.5f, 0, -1, 0},
        {7.0f, 7, 7, 7},
        // Out of range: a plain cast would be undefined; the ends of int instead.
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
        {3e9f, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN},
        {std::numeric_limits<float>::infinity(), INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round);
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor);
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil);
    }
}

TEST(Mathf, InterpolationEdges)
{
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f); // no division by zero
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A reversed range works because both differences change sign: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(1.0f, 3.0f, 2.0f), 3.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(1.0f, 3.0f, 2.0f), 5.0f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 3.0f, 0.5f), 1.5f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 3.0f, 5.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(3.0f, 1.0f, 0.5f), 2.5f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // With two zeros the relative tolerance is 0, and the strict comparison holds thanks to the
    // floor of a few denormals.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot)
{
    // Targets on both sides of the start exercise both directions of the overshoot test.
    for (const float target : {10.0f, -3.0f}) {
        SCOPED_TRACE(target);
        float value = 0.0f;
        float velocity = 0.0f;
        float previousDistance = std::fabs(target);
        for (int frame = 0; frame < 300; ++frame) {
            value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
            const float distance = std::fabs(target - value);
            ASSERT_LE(distance, previousDistance) << "frame " << frame;
            ASSERT_TRUE(target > 0 ? value <= target : value >= target) << "overshoot at frame " << frame;
            previousDistance = distance;
        }
        EXPECT_NEAR(value, target, 1e-3f);
    }
}

TEST(Mathf, SmoothDampHonoursMaxSpeedAndZeroDeltaTime)
{
    float velocity = 0.0f;
    float value = 0.0f;
    // The pull is limited to a gap of maxSpeed * smoothTime = 0.5, however far away 1000 is.
    for (int i = 0; i < 10; ++i)
        value = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(value, 5.0f + 1e-3f); // at most 5 units per second for one second
    EXPECT_GT(value, 3.0f);

    // A paused frame must neither move the value nor poison the velocity.
    float still = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 2.0f, still, 0.3f, Mathf::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(still, 0.0f);
    // A velocity other than zero must survive the pause, so that motion resumes at the same speed.
    float moving = 1.5f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 2.0f, moving, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(moving, 1.5f);
}

TEST(Mathf, SmoothDampAngleGoesTheShortWay)
{
    float velocity = 0.0f;
    float angle = 350.0f;
    for (int i = 0; i < 200; ++i)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
    // The angle is left unwrapped, so 350 + 20 ends near 370 and not near 10.
    EXPECT_NEAR(angle, 370.0f, 1e-2f); // went up through 360, not down through 180
}

} // namespace
} // namespace Engine
