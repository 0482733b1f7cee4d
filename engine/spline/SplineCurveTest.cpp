/*
 * Holds the curve to shapes whose answers are known by formula: a straight along +Z, and an arc of
 * 50 m radius that leaves the origin along +Z and bends towards +X. Roads() lists both shapes laid
 * by segment and by metre, and the first two tests run the same checks on those four roads. The
 * later tests build their own curves for banking, control points, parameter spacing, given
 * directions, uneven spacing, a hairpin and degenerate input. Curves are const once built, so the
 * tests share no changing state and can run in any order.
 */
#include "engine/spline/SplineCurve.h"
#include "engine/spline/SplineShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace Engine;

namespace {

constexpr float Radius = 50.0f;
const double QuarterArc = std::numbers::pi * Radius / 2.0; // 78.54 m

// Compares axis by axis, so a point may lie up to about 1.7 times the tolerance away in a straight
// line and still pass.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The two reference roads, each laid both ways (by segment and by arc length).
struct Road {
    std::string name;
    std::vector<SplinePoint> points;
    bool uniform;
    // Metres by the shape's formula, not read from the curve, so it can serve as the expected
    // value.
    double length;
    // Where the road is after `metres`, and its direction there.
    Vector3 (*pointAt)(double metres);
    // A plain function pointer, like pointAt, so it cannot capture; the arc's functions take their
    // radius from the constant above.
    Vector3 (*forwardAt)(double metres);
};

Vector3 StraightPoint(double m)
{
    return Vector3{0.0f, 0.0f, static_cast<float>(m)};
}
Vector3 StraightForward(double)
{
    return Vector3{0.0f, 0.0f, 1.0f};
}
Vector3 ArcPointAt(double m)
{
    return SplineShapes::ArcPoint(Radius, m / Radius * 180.0 / std::numbers::pi);
}
// The unit tangent of the circle after turning by m / Radius: (0, 0, 1) at the start, (1, 0, 0)
// after the full quarter.
Vector3 ArcForward(double m)
{
    const double a = m / Radius;
    return Vector3{static_cast<float>(std::sin(a)), 0.0f, static_cast<float>(std::cos(a))};
}

// Both layings of a shape share one set of expectations: uniform changes which t belongs to a
// place, not which place lies a given number of metres along.
std::vector<Road> Roads()
{
    // Unevenly spaced points on the straight, so "by segment" and "by metre"
    // really differ.
    const auto straight = SplineShapes::Straight({0.0f, 10.0f, 40.0f, 100.0f});
    const auto arc = SplineShapes::Arc(Radius, 90.0, 15.0);
    return {
        {"straight", straight, false, 100.0, StraightPoint, StraightForward},
        {"straight-uniform", straight, true, 100.0, StraightPoint, StraightForward},
        {"arc", arc, false, QuarterArc, ArcPointAt, ArcForward},
        {"arc-uniform", arc, true, QuarterArc, ArcPointAt, ArcForward},
    };
}

SplineCurve Lay(const Road& road)
{
    return SplineCurve(road.points, SplineSettings{false, 10, road.uniform});
}

} // namespace

TEST(SplineCurveTest, LengthTravelAndProjectAgreeWithTheTrueShape)
{
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        const SplineCurve curve = Lay(road);
        EXPECT_NEAR(curve.Length(), road.length, 2e-3);
        EXPECT_NEAR(curve.Length(1.0, 0.0), road.length, 2e-3) << "order of the ends does not matter";

        // These distances must fit on the shorter road, the 78.54 m arc. A longer one would stop
        // Travel at 1, and the Length check below would then fail.
        for (double metres : {5.0, 25.0, 50.0, 77.0}) {
            const double t = curve.Travel(0.0, metres);
            ExpectNear(curve.EvaluatePosition(t), road.pointAt(metres), 0.01f, "forward " + std::to_string(metres));
            // Far tighter than the position checks, because Length and Travel read the same table:
            // an error against the true shape cancels out here.
            EXPECT_NEAR(curve.Length(0.0, t), metres, 1e-6);
            const double back = curve.Travel(1.0, metres, TravelDirection::Backward);
            ExpectNear(curve.EvaluatePosition(back), road.pointAt(road.length - metres), 0.01f,
                "backward " + std::to_string(metres));
            EXPECT_NEAR(curve.Travel(t, metres, TravelDirection::Backward), 0.0, 1e-9) << "there and back";
            EXPECT_DOUBLE_EQ(curve.Travel(t, -metres), curve.Travel(t, metres, TravelDirection::Backward));
        }
        // A distance far past the end must give the bound itself, hence the exact comparison and
        // not a near one.
        EXPECT_EQ(curve.Travel(0.3, 1e6), 1.0);
        EXPECT_EQ(curve.Travel(0.3, 1e6, TravelDirection::Backward), 0.0);

        // Project: points off to the side of the road come back to where they
        // were taken from; beyond either end they stop at the end.
        for (double metres : {0.0, 12.5, 40.0, 70.0, road.length}) {
            // The side and up offsets are square to the road, so the starting place stays the
            // nearest one. On the arc, right points to the centre, and 3 m is well short of the 50
            // m radius. The last distance may differ from the table's own length by up to 2 mm,
            // which the 0.01 tolerance absorbs.
            const SplineSample s = curve.Evaluate(curve.Travel(0.0, metres));
            const double t = curve.Project(s.position + s.right * 3.0f + s.up * 0.5f);
            EXPECT_NEAR(curve.Length(0.0, t), metres, 0.01) << "project " << metres;
        }
        const SplineSample end = curve.Evaluate(1.0);
        EXPECT_EQ(curve.Project(end.position + end.forward * 10.0f), 1.0);
        const SplineSample start = curve.Evaluate(0.0);
        EXPECT_EQ(curve.Project(start.position - start.forward * 10.0f), 0.0);
    }
}

TEST(SplineCurveTest, FrameIsUnitLeftHandedAndRightPointsToTheRoadsRight)
{
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        const SplineCurve curve = Lay(road);
        for (double metres : {0.0, 20.0, 39.0, 60.0, road.length}) {
            const SplineSample s = curve.Evaluate(curve.Travel(0.0, metres));
            const Vector3 forward = road.forwardAt(metres);
            ExpectNear(s.forward, forward, 1e-3f, "forward");
            ExpectNear(s.up, Vector3::Up(), 1e-4f, "up");
            // Level road: right is forward turned 90 degrees clockwise seen from above.
            ExpectNear(s.right, Vector3{forward.z, 0.0f, -forward.x}, 1e-3f, "right");
        }
    }
    const SplineSample s = SplineCurve(SplineShapes::Straight({0.0f, 100.0f})).Evaluate(0.5);
    EXPECT_EQ(s.right, Vector3::Right()) << "forward +Z, up +Y gives right +X";
}

TEST(SplineCurveTest, FrameStaysOrthonormalOnAWindingBankedRoad)
{
    const SplineCurve curve(SplineShapes::Winding(12));
    // Dividing by 200.0 keeps the parameter a double and reaches exactly 0 and 1, so both ends are
    // tested too.
    for (int i = 0; i <= 200; ++i) {
        const SplineSample s = curve.Evaluate(i / 200.0);
        EXPECT_NEAR(s.forward.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(s.up.Magnitude(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vector3::Dot(s.up, s.forward), 0.0f, 1e-5f);
        // The operand order fixes the handedness: up (0, 1, 0) x forward (0, 0, 1) is (1, 0, 0),
        // while the swapped product would point left.
        ExpectNear(s.right, Vector3::Cross(s.up, s.forward), 1e-5f, "right = up x forward");
        // 0.9 is the cosine of about 26 degrees, the steepest tilt this check lets through.
        EXPECT_GT(s.up.y, 0.9f) << "a bank tilts the road, it never turns it over";
        EXPECT_GT(s.size, 0.0f);
    }
}

TEST(SplineCurveTest, PassesThroughEveryControlPointWithItsFrameData)
{
    struct Case {
        std::string name;
        std::vector<SplinePoint> points;
        SplineSettings settings;
    };
    const std::vector<Case> cases = {
        {"winding", SplineShapes::Winding(9), {}},
        {"winding-uniform", SplineShapes::Winding(9), {false, 10, true}},
        {"winding-closed", SplineShapes::Winding(9), {true, 10, false}},
        {"winding-closed-uniform", SplineShapes::Winding(9), {true, 3, true}},
        {"arc", SplineShapes::Arc(Radius, 90.0, 15.0), {}},
        {"two-points", SplineShapes::Straight({0.0f, 30.0f}), {}},
        {"hairpin-with-tangents", SplineShapes::Hairpin(100.0f, 2.0f), {false, 10, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SplineCurve curve(c.points, c.settings);
        // Below the valid range, so the first point's parameter of 0 passes the strict comparison.
        double previous = -1.0;
        for (int i = 0; i < curve.PointCount(); ++i) {
            const double t = curve.GetPointPercent(i);
            EXPECT_GT(t, previous) << "point parameters increase";
            previous = t;
            const SplineSample s = curve.Evaluate(t);
            ExpectNear(s.position, c.points[static_cast<std::size_t>(i)].position, 1e-3f, "point " + std::to_string(i));
            EXPECT_NEAR(s.size, c.points[static_cast<std::size_t>(i)].size, 1e-5f);
            EXPECT_EQ(s.percent, t);
        }
        EXPECT_EQ(curve.GetPointPercent(0), 0.0);
        // On a closed curve t = 1 is back at the first point, so the last point lies before it:
        // nine points laid by segment would put the last one at 8/9.
        const Vector3 last = c.settings.closed ? c.points.front().position : c.points.back().position;
        ExpectNear(curve.EvaluatePosition(1.0), last, 1e-3f, "end");
    }
}

TEST(SplineCurveTest, UniformSamplingSpreadsTheParameterByMetres)
{
    const auto points = SplineShapes::Straight({0.0f, 10.0f, 100.0f});
    const SplineCurve bySegment(points, SplineSettings{false, 10, false});
    const SplineCurve byMetre(points, SplineSettings{false, 10, true});
    // The segments are 10 m and 90 m long. By segment the middle point takes t = 0.5, though only
    // 10 m are behind it; by metre it takes 10 / 100 = 0.1, and t = 0.5 is at 50 m.
    EXPECT_NEAR(bySegment.EvaluatePosition(0.5).z, 10.0f, 1e-4f) << "half the segments";
    EXPECT_NEAR(byMetre.EvaluatePosition(0.5).z, 50.0f, 1e-3f) << "half the metres";
    EXPECT_NEAR(byMetre.GetPointPercent(1), 0.1, 1e-6);
    EXPECT_NEAR(bySegment.GetPointPercent(1), 0.5, 1e-12);
    EXPECT_NEAR(byMetre.Length(0.25, 0.75), 50.0, 1e-3);
}

TEST(SplineCurveTest, ArcGivenByTwoPointsAndTheirDirectionsStaysCircular)
{
    // A content tool that knows its arcs passes directions instead of many points.
    SplinePoint a{Vector3{0.0f, 0.0f, 0.0f}};
    // This tangent is 5 long and the other 1, yet the arc must come out circular: only the
    // directions may count, as the curve sizes the tangents from chord and turning angle.
    a.tangent = Vector3{0.0f, 0.0f, 5.0f};
    SplinePoint b{SplineShapes::ArcPoint(Radius, 90.0)};
    b.tangent = Vector3{1.0f, 0.0f, 0.0f};
    const SplineCurve curve({a, b});
    EXPECT_NEAR(curve.Length(), QuarterArc, QuarterArc * 5e-4);
    for (int i = 0; i <= 10; ++i) {
        const Vector3 p = curve.EvaluatePosition(i / 10.0);
        // The arc starts at the origin heading +Z and bends towards +X, so its centre lies one
        // radius along +X.
        const float fromCentre = (p - Vector3{Radius, 0.0f, 0.0f}).Magnitude();
        EXPECT_NEAR(fromCentre, Radius, 0.02f) << "at " << i / 10.0;
    }
}

TEST(SplineCurveTest, UnevenlySpacedPointsOnAnArcStayOnItsCircle)
{
    std::vector<SplinePoint> points;
    // The gaps run from 7 to 25 degrees, about 6 m to 22 m of road. Only positions are given, so
    // the curve has to find directions that suit neighbours at unequal distances.
    for (double degrees : {0.0, 7.0, 15.0, 40.0, 52.0, 75.0, 90.0})
        points.emplace_back(SplineShapes::ArcPoint(Radius, degrees));
    const SplineCurve curve(points);
    EXPECT_NEAR(curve.Length(), QuarterArc, 0.01);
    for (int i = 0; i <= 100; ++i) {
        const Vector3 p = curve.EvaluatePosition(i / 100.0);
        EXPECT_NEAR((p - Vector3{Radius, 0.0f, 0.0f}).Magnitude(), Radius, 0.01f) << "at " << i / 100.0;
    }
}

TEST(SplineCurveTest, ProjectFindsTheStretchAPointLiesOnWhereTheRoadComesBackNearItself)
{
    // Out along x = 0 and back along x = 4.
    const SplineCurve curve(SplineShapes::Hairpin(100.0f, 2.0f), SplineSettings{false, 4, false});
    // This point is 1 m from the outbound leg and 3 m from the return leg; the next one is the
    // other way round.
    const double outbound = curve.Project(Vector3{1.0f, 0.0f, 50.0f});
    const double inbound = curve.Project(Vector3{3.0f, 0.0f, 50.0f});
    ExpectNear(curve.EvaluatePosition(outbound), Vector3{0.0f, 0.0f, 50.0f}, 0.01f, "outbound");
    ExpectNear(curve.EvaluatePosition(inbound), Vector3{4.0f, 0.0f, 50.0f}, 0.01f, "inbound");
    EXPECT_LT(outbound, 0.5);
    EXPECT_GT(inbound, 0.5);

    // A window keeps the answer on the stretch asked about, even when the
    // other stretch is nearer.
    const double kept = curve.Project(Vector3{3.0f, 0.0f, 50.0f}, 4, 0.0, 0.4);
    // The point is 3 m from the outbound leg and 1 m from the return leg, so without the window
    // the answer would be at x = 4.
    ExpectNear(curve.EvaluatePosition(kept), Vector3{0.0f, 0.0f, 50.0f}, 0.01f, "window");
    // 0.75..0.9 is the way back from z = 80 to z = 32: a point near the start
    // of the road is nearest to the window's far end.
    EXPECT_EQ(curve.Project(Vector3{0.0f, 0.0f, 5.0f}, 4, 0.75, 0.9), 0.9);
}

TEST(SplineCurveTest, DegenerateCurvesAnswerSafely)
{
    struct Case {
        std::string name;
        std::vector<SplinePoint> points;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one point", SplineShapes::Straight({5.0f})},
        {"repeated points", SplineShapes::Straight({0.0f, 0.0f, 10.0f, 10.0f, 20.0f})},
        {"all the same point", SplineShapes::Straight({3.0f, 3.0f, 3.0f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool uniform : {false, true}) {
            const SplineCurve curve(c.points, SplineSettings{false, 10, uniform});
            // NaN makes ordered comparisons false, so it can slip through a simple clamp. If it
            // reached percent, the two range checks below would fail, as they are false for NaN as
            // well.
            for (double t : {-1.0, 0.0, 0.37, 1.0, 2.0, std::nan("")}) {
                const SplineSample s = curve.Evaluate(t);
                // One check covers three axes, since a NaN or infinity in any of them makes the
                // sum non-finite.
                EXPECT_TRUE(std::isfinite(s.position.x + s.position.y + s.position.z)) << t;
                EXPECT_NEAR(s.forward.Magnitude(), 1.0f, 1e-5f) << t;
                EXPECT_NEAR(s.up.Magnitude(), 1.0f, 1e-5f) << t;
                EXPECT_GE(s.percent, 0.0);
                EXPECT_LE(s.percent, 1.0);
            }
            const double length = curve.Length();
            EXPECT_TRUE(std::isfinite(length));
            // Some of these curves have no metre to travel, so the result is held only to the
            // valid range, not to a place.
            const double t = curve.Travel(0.0, 1.0);
            EXPECT_TRUE(t >= 0.0 && t <= 1.0);
            const double p = curve.Project(Vector3{1.0f, 2.0f, 3.0f});
            EXPECT_TRUE(p >= 0.0 && p <= 1.0);
        }
    }
    const SplineCurve repeated(SplineShapes::Straight({0.0f, 0.0f, 10.0f, 10.0f, 20.0f}));
    // Repeated points add segments of no length: 0 + 10 + 0 + 10 = 20 m.
    EXPECT_NEAR(repeated.Length(), 20.0, 1e-4);
    // Five points give the indices 0 to 4, so 5 is the first one outside.
    EXPECT_THROW(repeated.GetPoint(5), std::out_of_range);
}
