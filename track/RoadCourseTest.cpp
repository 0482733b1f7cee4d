#include "track/RoadCourse.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/spline/SplineCurve.h"

namespace CodeBase::Logic::Track {
namespace {

RoadCourseStep Straight(float length)
{
    RoadCourseStep step;
    step.Length = length;
    return step;
}

RoadCourseStep Arc(float radius, float angle, std::optional<float> bank = std::nullopt)
{
    RoadCourseStep step;
    step.Kind = RoadCourseStep::Shape::Arc;
    step.Radius = radius;
    step.Angle = angle;
    step.Bank = bank;
    return step;
}

TEST(RoadCourseTest, AnSCurveEndsHeadingForwardShiftedToTheRight)
{
    // +90 then -90 with radius 50: the road ends 100 m right and 100 m ahead.
    const auto course = RoadCourse::Expand({Arc(50, 90), Arc(50, -90)});
    EXPECT_NEAR(course.End.x, 100.0f, 1e-3f);
    EXPECT_NEAR(course.End.z, 100.0f, 1e-3f);
    EXPECT_NEAR(course.Length, static_cast<float>(std::numbers::pi * 50.0), 1e-3f);
    ASSERT_TRUE(course.Points.back().tangent.has_value());
    EXPECT_EQ(*course.Points.back().tangent, Engine::Vector3::Forward());
    // Half-way the road heads +X, the right-hand side of a road heading +Z.
    const Engine::SplineCurve curve(course.Points);
    const Engine::SplineSample middle = curve.Evaluate(0.5);
    EXPECT_NEAR(middle.forward.x, 1.0f, 1e-3f);
}

TEST(RoadCourseTest, ArcPointsLieOnTheCircleAndTheSplineKeepsStraightsStraight)
{
    const auto course = RoadCourse::Expand({Straight(30), Arc(40, 90), Arc(40, -90), Straight(30)});
    // The first arc's centre is 40 m to the right of where it starts (0, 0, 30).
    for (const Engine::SplinePoint& point : course.Points) {
        if (point.position.z > 30.0f + 1e-3f && point.position.x < 40.0f - 1e-3f) {
            const float dx = point.position.x - 40.0f;
            const float dz = point.position.z - 30.0f;
            EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 40.0f, 1e-3f);
        }
    }
    // Explicit tangents: the spline does not bulge the straight that meets the arc.
    const Engine::SplineCurve curve(course.Points);
    for (int i = 0; i <= 40; ++i) {
        const double t = curve.ParameterAtDistance(30.0 * i / 40.0);
        EXPECT_NEAR(curve.EvaluatePosition(t).x, 0.0f, 1e-3f) << "at " << 30.0 * i / 40.0 << " m";
    }
}

TEST(RoadCourseTest, PointsAreSpacedByDistanceAndTurn)
{
    // A 95 m straight at 10 m spacing: 10 pieces; a 90 degree arc of radius 10
    // (15.7 m) still gets a point at least every 15 degrees: 6 pieces.
    EXPECT_EQ(RoadCourse::Expand({Straight(95)}).Points.size(), 11u);
    EXPECT_EQ(RoadCourse::Expand({Arc(10, 90), Arc(10, -90)}).Points.size(), 13u);
}

TEST(RoadCourseTest, BankLowersTheRightEdgeAndEasesBackToLevel)
{
    const auto course = RoadCourse::Expand({Straight(10), Arc(60, 30, 8.0f), Arc(60, -30, 0.0f)});
    // At the end of the first arc the right-hand edge lies lower: sin 8 below level.
    const Engine::SplineCurve curve(course.Points);
    const Engine::SplineSample banked = curve.Evaluate(curve.ParameterAtDistance(10.0 + 60.0 * std::numbers::pi / 6.0));
    EXPECT_NEAR(banked.right.y, -std::sin(8.0f * std::numbers::pi_v<float> / 180.0f), 1e-3f);
    EXPECT_EQ(course.Points.back().normal, Engine::Vector3::Up());
}

TEST(RoadCourseTest, RiseIsSmoothAndLevelAtBothEnds)
{
    RoadCourseStep hill = Straight(40);
    hill.Rise = 4.0f;
    const auto course = RoadCourse::Expand({hill});
    EXPECT_NEAR(course.End.y, 4.0f, 1e-4f);
    EXPECT_NEAR(course.Points.front().tangent->y, 0.0f, 1e-6f);
    EXPECT_NEAR(course.Points.back().tangent->y, 0.0f, 1e-6f);
    // The steepest slope is in the middle: 1.5 x rise / length.
    EXPECT_NEAR(course.Points[2].tangent->y, 1.5f * 4.0f / 40.0f, 1e-5f);
}

TEST(RoadCourseTest, CheckRefusesRoadsThatCannotChain)
{
    RoadCourseStep wide = Straight(20);
    wide.WidthFactor = 1.3f;
    RoadCourseStep nan = Straight(std::nanf(""));
    const struct {
        const char* name;
        std::vector<RoadCourseStep> steps;
        const char* problem; // a fragment of the message; "" for a valid road
    } cases[] = {
        {"straight", {Straight(100)}, ""},
        {"balanced turns", {Arc(50, 30), Arc(80, -45), Arc(50, 15)}, ""},
        {"no segments", {}, "no segments"},
        {"zero length", {Straight(0)}, "length above 0"},
        {"zero radius", {Arc(0, 90), Arc(10, -90)}, "radius above 0"},
        {"zero angle", {Arc(10, 0)}, "non-zero angle"},
        {"net turn", {Arc(50, 90)}, "90 degrees"},
        {"ends banked", {Arc(50, 10, 5.0f), Arc(50, -10)}, "banked"},
        {"ends wide", {wide}, "width factor 1.3"},
        {"not a number", {nan}, "finite"},
    };
    for (const auto& c : cases) {
        const std::string problem = RoadCourse::Check(c.steps);
        if (std::string(c.problem).empty())
            EXPECT_EQ(problem, "") << c.name;
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": " << problem;
    }
}

} // namespace
} // namespace CodeBase::Logic::Track
