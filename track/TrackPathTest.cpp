#include "track/TrackPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "track/PartPath.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

// Parts whose roads are straights of the given lengths laid along +Z.
class PartPathsTest : public ::testing::Test {
protected:
    PartPath& AddPart(float length)
    {
        Engine::Object* part = world.CreateObject("Part");
        part->GetTransform().SetPosition({0.0f, 0.0f, _nextZ});
        Engine::Object* road = world.CreateObject("Road", part);
        auto& spline = road->AddComponent<Engine::Spline>();
        spline.SetPoints({Engine::SplinePoint({0, 0, 0}), Engine::SplinePoint({0, 0, length})});
        spline.Rebuild();
        auto& path = part->AddComponent<PartPath>();
        path.SetRoadSpline(&spline);
        _nextZ += length;
        paths.push_back(&path);
        return path;
    }

    Engine::World world;
    std::vector<PartPath*> paths;

private:
    float _nextZ = 0.0f;
};

TEST_F(PartPathsTest, FivePartsGive168SamplePointsCarryingTheRemainder)
{
    for (float length : {100.0f, 80.0f, 120.0f, 60.0f, 90.0f})
        AddPart(length);
    const Vector3 gate{0.0f, 0.0f, 30.0f};
    const TrackPath path = TrackPathBuilder(paths, gate).Build();

    // 1 + 34 + 33 + 34 + 33 + 33: single-precision steps of 0.03 run over.
    ASSERT_EQ(path.SamplePoints().size(), 168u);
    EXPECT_EQ(path.SamplePoints()[0], gate);
    EXPECT_NEAR(path.SamplePoints()[1].z, 0.0f, 1e-4f);
    EXPECT_NEAR(path.SamplePoints()[34].z, 99.0f, 1e-2f) << "the first part's last sample is t = 0.99";
    EXPECT_NEAR(path.SamplePoints()[35].z, 100.0f + 0.02f * 80.0f, 1e-2f) << "the second part starts at t = 0.02";
    EXPECT_FLOAT_EQ(path.Length(), 450.0f);
    EXPECT_EQ(path.Count(), 5);
    EXPECT_EQ(paths[1]->Segment(), (PathSegment{100.0f, 180.0f}));
}

TEST_F(PartPathsTest, DistancesFindTheirPartAndSample)
{
    AddPart(100.0f);
    AddPart(50.0f);
    const TrackPath path = TrackPathBuilder(paths, Vector3::Zero()).Build();

    const float boundary = paths[0]->Segment().End;
    const float end = paths[1]->Segment().End;
    const struct {
        float distance;
        int part;
    } cases[] = {{0.0f, 0}, {boundary, 0}, {boundary + 0.5f, 1}, {end, 1}, {-3.0f, 0}, {end + 1.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(path.GetPartPathAt(c.distance), paths[static_cast<std::size_t>(c.part)]) << c.distance;

    EXPECT_NEAR(path.GetResultAt(125.0f).position.z, 125.0f, 1e-2f);
    EXPECT_NEAR(path.GetResultAt(1, 0.5f).position.z, 125.0f, 1e-2f);
    // Off the track the first part is asked beyond its range: clamped to its road.
    EXPECT_NEAR(path.GetResultAt(-10.0f).position.z, 0.0f, 1e-3f);
}

TEST_F(PartPathsTest, AfterTheTrackIsDestroyedPathsReadAsGoneButProgressGoesOn)
{
    AddPart(100.0f);
    const TrackPath path = TrackPathBuilder(paths, Vector3::Zero()).Build();
    world.Destroy(paths[0]->GetObject());
    world.FlushDestroyed();
    EXPECT_EQ(path.GetPartPathAt(10.0f), nullptr);
    EXPECT_EQ(path.GetResultAt(10.0f).position, Vector3::Zero());
    EXPECT_GT(path.ProgressionNormalizedAt({0.0f, 0.0f, 50.0f}, true), 0.4f);
}

TEST(TrackProgressTest, ShareOfTheTrackOnAStraightLineOfFivePoints)
{
    const TrackPath path({}, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}, 4.0f);
    const struct {
        float z;
        float coarse;
        float accurate;
    } cases[] = {
        {2.5f, 0.4f, 0.45f}, // tie between 2 and 3: the lower index; squared share 0.25
        {1.8f, 0.4f, 0.328f}, // the previous point is nearer: 0.2 + 0.64 / 5
        {5.0f, 0.8f, 0.8f}, // past the last point: never 1
        {-1.0f, 0.0f, 0.2f}, // behind the first point: as far as one spacing ahead
        {2.0f, 0.4f, 0.4f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(path.ProgressionNormalizedAt({0, 0, c.z}, false), c.coarse) << c.z;
        EXPECT_NEAR(path.ProgressionNormalizedAt({0, 0, c.z}, true), c.accurate, 1e-6f) << c.z;
    }
    // Off to the side the projection still follows the line.
    EXPECT_NEAR(path.ProgressionNormalizedAt({3, 0, 2.5f}, true), 0.45f, 1e-6f);
}

// A short start road beside long race parts: the sample spacing grows or
// shrinks tenfold at a joint. Driving along the road, the share never falls.
TEST_F(PartPathsTest, TheShareNeverFallsWhereTheSampleSpacingChangesBetweenParts)
{
    for (float length : {70.0f, 640.0f, 90.0f, 420.0f, 150.0f})
        AddPart(length);
    const TrackPath path = TrackPathBuilder(paths, Vector3::Zero()).Build();

    float previous = 0.0f;
    for (float z = 0.0f; z <= path.Length(); z += 0.25f) {
        for (float side : {0.0f, 6.0f}) {
            const float share = path.ProgressionNormalizedAt({side, 0.0f, z}, true);
            EXPECT_GE(share, previous - 1e-6f) << "at " << z << " m, " << side << " m aside";
            if (side == 0.0f)
                previous = share;
        }
    }
    EXPECT_GT(previous, 0.99f);
}

// The nearest point is found a block at a time: it must be the one a plain
// scan in order finds, the first of equals, on tracks of every length.
TEST(TrackProgressTest, TheNearestPointIsTheFirstOfTheNearestAsAScanFindsIt)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    const auto scan = [](const std::vector<Vector3>& points, const Vector3& position) {
        int nearest = 0;
        float best = (position - points[0]).SqrMagnitude();
        for (int i = 1; i < static_cast<int>(points.size()); ++i)
            if (const float d = (position - points[static_cast<std::size_t>(i)]).SqrMagnitude(); d < best) {
                best = d;
                nearest = i;
            }
        return nearest;
    };
    for (int count : {1, 2, 8, 9, 17, 40, 333}) {
        std::vector<Vector3> points;
        for (int i = 0; i < count; ++i)
            points.push_back(i % 5 == 3 ? points[static_cast<std::size_t>(i / 2)] // equals, later in the list
                                        : Vector3(coordinate(random), coordinate(random), coordinate(random)));
        const TrackPath path({}, points, 1.0f);
        std::vector<Vector3> positions{points.back(), Vector3(std::nanf(""), 0.0f, 0.0f)};
        for (int i = 0; i < 200; ++i)
            positions.emplace_back(coordinate(random), coordinate(random), coordinate(random));
        for (const Vector3& position : positions)
            ASSERT_EQ(path.ProgressionNormalizedAt(position, false),
                static_cast<float>(scan(points, position)) / static_cast<float>(count))
                << count << " points, at " << position.x << ", " << position.y << ", " << position.z;
    }
}

TEST(TrackProgressTest, ATrackOfOnlyTheGateAnswersZero)
{
    const TrackPath path({}, {{0, 0, 0}}, 0.0f);
    EXPECT_FLOAT_EQ(path.ProgressionNormalizedAt({0, 0, 10}, true), 0.0f);
    EXPECT_FLOAT_EQ(TrackPath().ProgressionNormalizedAt({0, 0, 10}, true), 0.0f);
}

TEST_F(PartPathsTest, ReservedStretchesWidenOrAppendAndPushDistancesToTheirNearerEdge)
{
    AddPart(10.0f);
    PartPath& part = AddPart(100.0f);
    TrackPathBuilder(paths, Vector3::Zero()).Build(); // the part spans 10..110 m

    part.AddNormalizedSubSegment(0.2f, 0.3f); // 20..30 m of the part
    part.AddNormalizedSubSegment(0.25f, 0.4f); // touches it: widened to 20..40
    part.AddNormalizedSubSegment(0.6f, 0.7f); // apart: appended
    ASSERT_EQ(part.SubSegments().size(), 2u);
    EXPECT_NEAR(part.SubSegments()[0].Begin, 20.0f, 1e-3f);
    EXPECT_NEAR(part.SubSegments()[0].End, 40.0f, 1e-3f);

    const struct {
        float distance; // metres on the track
        float expected;
    } cases[] = {
        {35.0f, 30.0f}, // local 25, in 20..40, nearer the beginning
        {45.0f, 50.0f}, // local 35: nearer the end
        {40.0f, 30.0f}, // local 30, exactly in the middle: the beginning
        {60.0f, 60.0f}, // local 50: free
        {78.0f, 80.0f}, // local 68 in 60..70
    };
    for (const auto& c : cases)
        EXPECT_NEAR(part.ClosestAvailablePointTo(c.distance), c.expected, 1e-3f) << c.distance;
}

TEST(PathSegmentTest, TextTruncatesAndJoinMakesTheHull)
{
    PathSegment a{12.9f, 40.2f};
    EXPECT_EQ(a.ToString(), "(12 , 40)");
    EXPECT_TRUE(a.IntersectsWith({40.2f, 50.0f}));
    EXPECT_FALSE(a.IntersectsWith({41.0f, 50.0f}));
    EXPECT_TRUE(a.IntersectsWith({0.0f, 100.0f})) << "one holding the other";
    a.Join({5.0f, 20.0f});
    EXPECT_EQ(a, (PathSegment{5.0f, 40.2f}));
    EXPECT_FLOAT_EQ(a.FarEdgeTo(10.0f), 40.2f);
}

} // namespace
} // namespace CodeBase::Logic::Track
