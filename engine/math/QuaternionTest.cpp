/*
 * Pins down the order and sign conventions of Quaternion by turning basis vectors whose images are
 * easy to work out by hand, then checks conversions, aiming and interpolation against those
 * conventions. Results are mostly compared as turned vectors or through SameRotation, since q and
 * -q differ in their components yet turn every vector alike. Exact equality is kept for the two
 * zero-vector inputs that must give identity. The tests share no state.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/MathTestUtil.h"

namespace Engine {
namespace {

using Testing::Near;
using Testing::SameRotation;

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    // X first turns Forward down; Y then leaves Down alone. Y first would give Right.
    EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::Forward(), Vector3::Down()));
    // Z first turns Up to Left; Y then turns Left to Forward. Y first would leave Left.
    EXPECT_TRUE(Near(Quaternion::Euler(0.0f, 90.0f, 90.0f) * Vector3::Up(), Vector3::Forward()));
    // Z first turns Right to Up, X then turns Up to Forward. X first would give Up.
    EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 0.0f, 90.0f) * Vector3::Right(), Vector3::Forward()));
    // Three different angles make a swapped axis or order show up. The product reads right to
    // left: the roll about Forward acts first.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(10.0f, 20.0f, 30.0f),
        Quaternion::AngleAxis(20.0f, Vector3::Up()) * Quaternion::AngleAxis(10.0f, Vector3::Right())
            * Quaternion::AngleAxis(30.0f, Vector3::Forward())));
}

TEST(Quaternion, PositiveAnglesTurnClockwiseFromTheAxisTip)
{
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, Vector3::Up()) * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, Vector3::Right()) * Vector3::Forward(), Vector3::Down()));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, Vector3::Forward()) * Vector3::Up(), Vector3::Left()));
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, EulerAnglesRoundTrip)
{
    // Pitch stays strictly between -90 and 90 here, because beyond that a second triple describes
    // the same rotation: pitch 100 equals pitch 80 with yaw and roll each turned by 180.
    const Vector3 table[] = {
        {0, 0, 0},
        {30, 0, 0},
        {0, 45, 0},
        {0, 0, 60},
        {10, 20, 30},
        {-30, 200, 15},
        {80, 350, 270},
        {-85, 10, 190},
        {45, 135, 225},
        {5, 359, 1},
        {89, 45, 0},
        {-60, -120, -170},
    };
    for (const Vector3 e : table) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The upper bound is strict, so a full turn has to be reported as 0.
            EXPECT_LT(back[i], 360.0f);
            // An input of -30 has to come back as 330 to pass the range checks, so the difference
            // is taken around the circle, not by plain subtraction.
            EXPECT_NEAR(Mathf::DeltaAngle(back[i], e[i]), 0.0f, 0.05f) << "axis " << i;
        }
        EXPECT_TRUE(SameRotation(Quaternion::Euler(back), q));
    }
}

TEST(Quaternion, EulerAnglesStraightUpOrDownStillRoundTrip)
{
    // At these pitches yaw and roll turn about the same line, so single angles can't be compared:
    // (90, 30, 20) is the same rotation as (90, 10, 0), and (-90, 30, 20) the same as (-90, 50,
    // 0).
    for (const Vector3 e : {Vector3(90, 30, 20), Vector3(-90, 30, 20), Vector3(270, 0, 45)}) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.EulerAngles()), q, 0.1f));
    }
}

TEST(Quaternion, LookRotationAimsForwardAndKeepsUp)
{
    const Quaternion right = Quaternion::LookRotation(Vector3::Right());
    EXPECT_TRUE(Near(right * Vector3::Forward(), Vector3::Right()));
    EXPECT_TRUE(Near(right * Vector3::Up(), Vector3::Up()));
    EXPECT_NEAR(right.EulerAngles().y, 90.0f, 1e-3f);

    const Vector3 dir = Vector3(1.0f, 2.0f, -3.0f).Normalized();
    const Quaternion q = Quaternion::LookRotation(dir);
    EXPECT_TRUE(Near(q * Vector3::Forward(), dir));
    // Up itself has to tilt when dir slopes, so a level Right is what shows that no roll crept in.
    EXPECT_NEAR((q * Vector3::Right()).y, 0.0f, 1e-5f); // no roll

    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // With forward along up there is no preferred roll, so only the aim is checked.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up()));
}

TEST(Quaternion, FromToRotationIncludingOpposites)
{
    // The second pair has unequal, non-unit lengths. Opposite directions have a zero cross product
    // and thus no unique axis; two such pairs on different axes catch a fallback axis that happens
    // to be parallel to the input.
    const struct {
        Vector3 from, to;
    } cases[] = {
        {Vector3::Forward(), Vector3::Right()},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {Vector3::Up(), Vector3::Up()},
        {Vector3::Forward(), Vector3::Back()},
        {Vector3::Right(), Vector3::Left()},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized()));
    }
}

TEST(Quaternion, InterpolationAndInverse)
{
    const Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    const Quaternion b = Quaternion::Euler(0.0f, 110.0f, 0.0f);
    // The ends are 100 degrees apart about one axis, so a quarter of the way is 10 + 25 = 35.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0.0f, 35.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    // Halfway is where Lerp and Slerp agree by symmetry; at other fractions between the ends
    // Lerp's uneven speed would show.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0.0f, 60.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0.0f, 40.0f, 0.0f)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500.0f), b));
    EXPECT_NEAR(Quaternion::Angle(a, b), 100.0f, 1e-2f);
    // The short way: -q is the same rotation as q.
    const Quaternion minusB(-b.x, -b.y, -b.z, -b.w);
    // The dot product of a and minusB is negative, about -0.64. Without a sign flip the path would
    // take the 260 degree way round and its middle would be yaw 240, not 60.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0.0f, 60.0f, 0.0f)));

    const Quaternion q = Quaternion::Euler(20.0f, -70.0f, 130.0f);
    EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::Identity(), 0.01f));
    const Vector3 v(0.3f, -2.0f, 5.0f);
    EXPECT_TRUE(Near(q.Inverse() * (q * v), v));
}

} // namespace
} // namespace Engine
