/*
 * Checks the handedness, fallbacks and limits of Vector3 with small vectors worked out by hand.
 * Exact equality is used where a value should come through without rounding, such as a zero
 * fallback, an untouched input or a target that is reached; tolerances cover results that pass
 * through roots, divisions or trigonometry.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/MathTestUtil.h"

namespace Engine {
namespace {

using Testing::Near;

TEST(Vector3, SignedAngleAboutUpIsPositiveToTheRight)
{
    const struct {
        Vector3 from, to;
        float angle;
    } cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90.0f},
        {Vector3::Forward(), Vector3::Left(), -90.0f},
        {Vector3::Right(), Vector3::Back(), 90.0f},
        {Vector3::Forward(), {1.0f, 0.0f, 1.0f}, 45.0f},
        {Vector3::Forward(), {-1.0f, 0.0f, 1.0f}, -45.0f},
        {{0.0f, 5.0f, 1.0f}, {1.0f, -7.0f, 0.0f}, 90.0f}, // heights are ignored
        {Vector3::Forward(), Vector3::Back(), 180.0f},
        {Vector3::Up(), Vector3::Right(), 0.0f}, // no horizontal part
        {Vector3::Forward(), Vector3::Zero(), 0.0f},
        {Vector3::Forward(), Vector3::Forward() * 3.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "to=(" << c.to.x << "," << c.to.y << "," << c.to.z << ")");
        EXPECT_NEAR(SignedAngleAboutUp(c.from, c.to), c.angle, 1e-3f);
    }
    // Cross(Forward, Up) is Left, which points against the axis Right, hence the minus sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Up(), Vector3::Right()), -90.0f, 1e-3f);
}

TEST(Vector3, CrossFollowsTheLeftHandedAxes)
{
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
}

TEST(Vector3, LengthsAndLimits)
{
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    // A length of 1e-6 is under the 1e-5 cutoff, so the result is zero and not Right.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    EXPECT_TRUE(Near(Vector3(3.0f, 0.0f, 4.0f).Normalized(), {0.6f, 0.0f, 0.8f}, 1e-6f));
    // Length 5 is cut to 2.5, which halves each component; the next vector has length 0.5 and must
    // come back unchanged.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3.0f, 0.0f, 4.0f}, 2.5f), {1.5f, 0.0f, 2.0f}, 1e-6f));
    EXPECT_EQ(Vector3::ClampMagnitude({0.3f, 0.0f, 0.4f}, 2.5f), Vector3(0.3f, 0.0f, 0.4f));
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), {10.0f, 0.0f, 0.0f}, 4.0f), {4.0f, 0.0f, 0.0f}));
    // The step of 4 exceeds the distance of 1, so the move ends on the target instead of
    // overshooting to 4.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), {1.0f, 0.0f, 0.0f}, 4.0f), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3::One(), 1.5f), Vector3::One());
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero(), Vector3::One(), 1.5f), Vector3::One() * 1.5f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Forward(), {0.0f, 1.0f, 1.0f}), 45.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);
}

TEST(Vector3, ProjectionsSplitAVector)
{
    const Vector3 v(2.0f, 3.0f, -1.0f);
    // The length of 2 proves that Project divides by the squared length: 6 / 4 * 2 = 3, where
    // skipping the division would give 12.
    const Vector3 n(0.0f, 2.0f, 0.0f);
    EXPECT_TRUE(Near(Vector3::Project(v, n), {0.0f, 3.0f, 0.0f}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, n), {2.0f, 0.0f, -1.0f}));
    EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
    // Reflect doesn't normalise its normal, so a unit vector is passed.
    EXPECT_TRUE(Near(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::Up()), {1.0f, 1.0f, 0.0f}));
}

TEST(Vector3, SmoothDampReachesTargetOnAStraightPath)
{
    Vector3 velocity;
    Vector3 p;
    const Vector3 target(3.0f, 0.0f, 4.0f);
    // 300 steps of 1/60 s make 5 s, twenty times the smooth time. Both p and velocity carry over
    // from step to step.
    for (int i = 0; i < 300; ++i) {
        p = Vector3::SmoothDamp(p, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // The path starts at the origin, so this cross product stays zero only while p is on the
        // line to target, and a length above 5 would be overshoot.
        ASSERT_NEAR(Vector3::Cross(p, target).Magnitude(), 0.0f, 1e-4f);
        ASSERT_LE(p.Magnitude(), target.Magnitude() + 1e-5f);
    }
    EXPECT_TRUE(Near(p, target, 1e-3f));
}

} // namespace
} // namespace Engine
