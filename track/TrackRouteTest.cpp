// The computer drivers' route: aim offsets on bends, joining the parts'
// chains, ties, shortcuts, alternatives and the end of the route.
#include "track/TrackRoute.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "track/TrackFeatureTesting.h"
#include "track/TrackNavigator.h"
#include "track/TrackRouteBuilder.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(NavigationPathPointTest, TheAimMovesToTheInsideOfABendOnlyWhenTheBendIsWorthIt)
{
    struct Case {
        float bendDegrees;
        float customOffset;
        Vector3 expected;
    };
    // The aim moves by 0.4 m for each degree of bend, positive to the right: 30 degrees would give
    // 12 and is cut to 4.5, 6 degrees give 2.4, and the 1.6 of 4 degrees is too little to bother
    // with. A custom offset replaces this, even on a bend of half a degree.
    const Case cases[] = {
        {30.0f, 0.0f, {4.5f, 0.0f, 0.0f}}, // 12 m limited to 4.5
        {-30.0f, 0.0f, {-4.5f, 0.0f, 0.0f}}, {4.0f, 0.0f, {0.0f, 0.0f, 0.0f}}, // 1.6 m is not taken
        {6.0f, 0.0f, {2.4f, 0.0f, 0.0f}}, {0.5f, -1.0f, {-1.0f, 0.0f, 0.0f}}, // a custom offset always holds
    };
    Engine::Random random(1);
    for (const Case& c : cases) {
        NavigationPathPoint point(random, Vector3::Zero(), Vector3::Forward(), Vector3::Right());
        // Places the next point 10 away, turned from +Z towards +X, so a positive bend is a right
        // turn.
        const float radians = c.bendDegrees * 3.14159265f / 180.0f;
        NavigationPathPoint next(
            random, Vector3(std::sin(radians), 0.0f, std::cos(radians)) * 10.0f, Vector3::Forward(), Vector3::Right());
        point.SetCustomOffset(c.customOffset);
        point.ConnectTo(&next);
        // DefineTargetPosition is not called here, so Position must give the right aim as soon as
        // the link is made.
        ExpectNear(point.Position(), c.expected, 1e-3f);
    }
    // Without a next point the aim is the point itself.
    NavigationPathPoint last(random, Vector3(1.0f, 2.0f, 3.0f), Vector3::Forward(), Vector3::Right());
    // Even a custom offset has no effect on a point that leads nowhere.
    last.SetCustomOffset(-1.0f);
    ExpectNear(last.Position(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(NavigationPathPointTest, TwoAlternativesMakeThreeEquallyLikelySuccessors)
{
    Engine::Random random(7);
    NavigationPathPoint point(random, Vector3::Zero(), Vector3::Forward(), Vector3::Right());
    NavigationPathPoint main(random, Vector3(0, 0, 10), Vector3::Forward(), Vector3::Right());
    NavigationPathPoint left(random, Vector3(-5, 0, 10), Vector3::Forward(), Vector3::Right());
    NavigationPathPoint right(random, Vector3(5, 0, 10), Vector3::Forward(), Vector3::Right());
    point.ConnectTo(&main);
    point.AddAlternative(&left);
    point.AddAlternative(&right);
    // Before it starts only the main link counts.
    EXPECT_EQ(point.GetNext(false), &main);
    point.Start();
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 3000; ++i) {
        INavigationPoint* next = point.GetNext(false);
        // Slot 2 collects whatever is neither left nor right, which is meant to be the main
        // successor.
        counts[next == &left ? 0 : next == &right ? 1 : 2] += 1;
    }
    for (int count : counts)
        EXPECT_NEAR(count, 1000, 100);
}

class TrackRouteTest : public ::testing::Test {
protected:
    // Two parts of three waypoints each, along +Z.
    TrackRoute TwoParts(PartWaypointsData first = {})
    {
        Engine::Object* a = world.CreateObject("A");
        Engine::Object* b = world.CreateObject("B");
        Testing::AddWaypoints(world, *a, {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}}, std::move(first));
        Testing::AddWaypoints(world, *b, {{0, 0, 40}, {0, 0, 50}, {0, 0, 60}});
        PartPath& pa = a->AddComponent<PartPath>();
        PartPath& pb = b->AddComponent<PartPath>();
        // The builder reads only the object behind each PartPath, so bare components are enough.
        // The finish lies exactly on B's last waypoint.
        return TrackRouteBuilder({&pa, &pb}, Vector3::Zero(), Vector3(0, 0, 60), random).Build();
    }

    Engine::World world;
    Engine::Random random{3};
};

TEST_F(TrackRouteTest, PartsJoinIntoOneRouteNumberedFromOneWithoutItsLastPoint)
{
    const TrackRoute route = TwoParts();
    // Six waypoints, but the last is not listed.
    ASSERT_EQ(route.Points().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(route.Points()[static_cast<std::size_t>(i)]->Index(), i + 1);
        EXPECT_NEAR(route.Points()[static_cast<std::size_t>(i)]->Position().z, 10.0f * (i + 1), 1e-4f);
    }
    // A's last point leads on to B's first; B's last is reached only as a successor.
    EXPECT_EQ(route.Points()[2]->GetNext(false), route.Points()[3]);
    INavigationPoint* last = route.Points()[4]->GetNext(false);
    ASSERT_NE(last, nullptr);
    // The last waypoint is not renumbered, so it still has its place within part B.
    EXPECT_EQ(last->Index(), 3);
    EXPECT_EQ(last->GetNext(false), nullptr);
    EXPECT_EQ(route.InitialPoint().Index(), 0);
    EXPECT_EQ(route.InitialPoint().GetNext(false), route.Points()[0]);
    EXPECT_TRUE(route.ReachesFinish(Vector3(0, 0, 60), 1.0f));
    // The links end at z = 60, which is 140 short of this finish.
    EXPECT_FALSE(route.ReachesFinish(Vector3(0, 0, 200), 1.0f));
}

TEST_F(TrackRouteTest, ACarHalfwayToTheFirstPointStartsFromTheGateAndHeadsPastTheFirstPoint)
{
    const TrackRoute route = TwoParts();
    // Ties keep the earlier point: the initial point wins.
    EXPECT_EQ(route.GetClosestPointTo(Vector3(0, 0, 5)), &route.InitialPoint());
    // Again a tie at 5, this time between the points at 10 and 20.
    EXPECT_EQ(route.GetClosestPointTo(Vector3(0, 0, 15)), route.Points()[0]);

    TrackNavigator navigator(route);
    navigator.Initialize(Vector3(0, 0, 5));
    // As close to the first point as to the gate: reached at once.
    EXPECT_EQ(navigator.Current(), route.Points()[0]);
    EXPECT_EQ(navigator.Target(), route.Points()[1]);
    EXPECT_NEAR(navigator.TargetPosition().z, 20.0f, 1e-4f);
    // The random offset is applied across the direction of travel, so on a route along +Z it shows
    // in x and leaves z alone.
    EXPECT_LE(std::abs(navigator.TargetPosition().x), NavigationPathPoint::RandomOffsetRange);
}

TEST_F(TrackRouteTest, AShortcutIsTakenWhenAskedAndTheFlagClearsAfterTheSkip)
{
    PartWaypointsData data;
    PartWaypointData shortcut;
    // Both numbers count from 1 within part A, so this links Points()[0] to Points()[2] and passes
    // over Points()[1].
    shortcut.Index = 1;
    shortcut.Shortcut = 3;
    data.Overrides.push_back(shortcut);
    const TrackRoute route = TwoParts(data);

    TrackNavigator navigator(route);
    navigator.Initialize(Vector3(0, 0, 0));
    // At the gate the first point is still ahead, so the shortcut flag is set before that point is
    // reached.
    EXPECT_EQ(navigator.Target(), route.Points()[0]);
    navigator.SetShortcut(true);
    navigator.Update(Vector3(0, 0, 10)); // at point 1: on through its shortcut
    EXPECT_EQ(navigator.Current(), route.Points()[0]);
    EXPECT_EQ(navigator.Target(), route.Points()[2]);
    // The flag is good for one skip; a later shortcut has to be asked for again.
    EXPECT_FALSE(navigator.Shortcut());
}

TEST_F(TrackRouteTest, AtTheEndOfTheRouteTheTargetStaysAndItsOffsetIsDrawnAgain)
{
    const TrackRoute route = TwoParts();
    TrackNavigator navigator(route);
    // The nearest listed point is the one at 50, only 1 away, so the next update at 60 brings the
    // navigator to the last waypoint.
    navigator.Initialize(Vector3(0, 0, 49));
    navigator.Update(Vector3(0, 0, 60));
    INavigationPoint* last = navigator.Target();
    ASSERT_EQ(last->GetNext(false), nullptr);
    const Vector3 first = navigator.TargetPosition();
    navigator.Update(Vector3(0, 0, 61));
    EXPECT_EQ(navigator.Target(), last);
    // Relies on two draws in a row being different, which the fixed seed makes repeatable.
    EXPECT_NE(navigator.TargetPosition().x, first.x);
    EXPECT_NEAR(navigator.TargetPosition().z, 60.0f, 1e-4f);
}

TEST_F(TrackRouteTest, FewerThanTwoWaypointsHeadStraightForTheFinishAndSaySo)
{
    Engine::Object* a = world.CreateObject("Start");
    Engine::Object* b = world.CreateObject("Hill");
    // Only Start gets a waypoint, and one is not enough for a route; Hill has none and must be
    // named in the log.
    Testing::AddWaypoints(world, *a, {{0, 0, 10}});
    PartPath& pa = a->AddComponent<PartPath>();
    PartPath& pb = b->AddComponent<PartPath>();
    Engine::LogCapture log;
    const TrackRoute route = TrackRouteBuilder({&pa, &pb}, Vector3::Zero(), Vector3(0, 0, 300), random).Build();
    EXPECT_TRUE(log.Contains("'Hill'"));
    // The waypoint at 10 is gone, and the single route point is the finish itself.
    ASSERT_EQ(route.Points().size(), 1u);
    EXPECT_EQ(route.InitialPoint().GetNext(false), route.Points()[0]);
    ExpectNear(route.Points()[0]->Position(), Vector3(0, 0, 300));
    EXPECT_TRUE(route.ReachesFinish(Vector3(0, 0, 300), 0.1f));

    TrackNavigator navigator(route);
    // Begins 20 behind the gate, so the drive covers the whole way from the initial point to the
    // finish.
    navigator.Initialize(Vector3(0, 0, -20));
    navigator.Update(Vector3(0, 0, 290));
    EXPECT_NEAR(navigator.TargetPosition().z, 300.0f, 1e-3f);
}

} // namespace
} // namespace CodeBase::Logic::Track
