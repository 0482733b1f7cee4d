/*
 * Checks how a Spline relates to its object and its points. Points are stored in local space while
 * queries answer in world space. Moving the object changes no answer until Rebuild, whereas edited
 * points show at the next query.
 */
#include "engine/spline/Spline.h"
#include "engine/spline/SplineShapes.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The world comes first because the road and its spline are made in it.
struct SplineScene : ::testing::Test {
    World world;
    Object* road = world.CreateObject("Road");
    Spline& spline = road->AddComponent<Spline>();
};

} // namespace

TEST_F(SplineScene, AnswersInWorldSpaceThroughItsObjectsTransform)
{
    road->GetTransform().SetPosition(Vector3{10.0f, 2.0f, 5.0f});
    road->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f)); // local +Z becomes world +X
    spline.SetPoints(SplineShapes::Straight({0.0f, 50.0f, 100.0f}));

    const SplineSample start = spline.Evaluate(0.0);
    ExpectNear(start.position, Vector3{10.0f, 2.0f, 5.0f}, 1e-4f);
    ExpectNear(start.forward, Vector3::Right(), 1e-5f);
    // Right is up x forward, and +Y x +X gives -Z.
    ExpectNear(start.right, Vector3{0.0f, 0.0f, -1.0f}, 1e-5f);
    // The point's local z of 100 now runs along world X: 10 + 100 = 110.
    ExpectNear(spline.GetPointPosition(2), Vector3{110.0f, 2.0f, 5.0f}, 1e-3f);
    EXPECT_EQ(spline.GetPoint(2).position, (Vector3{0.0f, 0.0f, 100.0f})) << "points stay local";
    EXPECT_NEAR(spline.Length(), 100.0, 1e-3);
    // The nearest point on the road is at x 60, 50 of its 100 metres along; being 5 m above and 4
    // m aside changes nothing.
    EXPECT_NEAR(spline.Project(Vector3{60.0f, 7.0f, 9.0f}), 0.5, 1e-4);
}

TEST_F(SplineScene, KeepsItsWorldCurveUntilRebuiltAndTellsListenersOnce)
{
    spline.SetPoints(SplineShapes::Straight({0.0f, 40.0f}));
    EXPECT_EQ(spline.GetPointPosition(1), (Vector3{0.0f, 0.0f, 40.0f}));

    int rebuilt = 0;
    Subscription listening = spline.Rebuilt.Subscribe([&] { ++rebuilt; });
    // A part placed after it was built still reports its end relative to the
    // origin it was built at, until it is rebuilt where it now stands.
    road->GetTransform().SetPosition(Vector3{0.0f, -0.05f, 200.0f});
    EXPECT_EQ(spline.GetPointPosition(1), (Vector3{0.0f, 0.0f, 40.0f}));
    // The curve itself too, though it is first asked for after the move.
    ExpectNear(spline.EvaluatePosition(1.0), Vector3{0.0f, 0.0f, 40.0f}, 1e-4f);
    // Neither the move nor the queries raise Rebuilt; only Rebuild does.
    EXPECT_EQ(rebuilt, 0);

    spline.Rebuild();
    EXPECT_EQ(rebuilt, 1);
    // The road's new z of 200 plus the point's local 40.
    ExpectNear(spline.GetPointPosition(1), Vector3{0.0f, -0.05f, 240.0f}, 1e-4f);
    ExpectNear(spline.EvaluatePosition(0.0), Vector3{0.0f, -0.05f, 200.0f}, 1e-4f);

    // Ends the subscription, so the next Rebuild leaves the count at 1.
    listening.Reset();
    spline.Rebuild();
    EXPECT_EQ(rebuilt, 1);
}

TEST_F(SplineScene, EditsShowAtTheNextQueryWithoutARebuild)
{
    spline.SetPoints(SplineShapes::Straight({0.0f, 40.0f}));
    EXPECT_NEAR(spline.Length(), 40.0, 1e-4);
    // Goes on the end, making the points 0, 40 and 100.
    spline.AddPoint(SplinePoint{Vector3{0.0f, 0.0f, 100.0f}});
    EXPECT_NEAR(spline.Length(), 100.0, 1e-3);
    // This is a copy: changing it does nothing to the spline until SetPoint hands it back.
    SplinePoint moved = spline.GetPoint(2);
    moved.position.z = 70.0f;
    spline.SetPoint(2, moved);
    EXPECT_NEAR(spline.Length(), 70.0, 1e-3);
    // Takes out the middle point at 40; the ends at 0 and 70 stay, so the length does too.
    spline.RemovePoint(1);
    EXPECT_EQ(spline.PointCount(), 2);
    spline.SetUniformSample(true);
    // A rate below 1 is raised to 1, and a straight road keeps its length even then.
    spline.SetSampleRate(0);
    EXPECT_EQ(spline.SampleRate(), 1);
    EXPECT_NEAR(spline.Length(), 70.0, 1e-3);
    // Two points are left, so 5 is past the end. Bad indices throw rather than being moved into
    // range, negative ones included.
    EXPECT_THROW(spline.SetPoint(5, moved), std::out_of_range);
    EXPECT_THROW(spline.GetPointPosition(-1), std::out_of_range);
}
