// Road pillars: their plan on test roads, their meshes and the sky track's
// pillar set.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/scene/Object.h"
#include "track/FeatureTesting.h"
#include "track/RaceTrack.h"
#include "track/TrackLayers.h"
#include "trials/PillarAppearance.h"
#include "trials/PillarMeshBuilder.h"
#include "trials/PillarPlanner.h"
#include "trials/RoadPillars.h"

#include <cmath>

namespace CodeBase::Logic::Trials {
namespace {

using Engine::Vector3;

// A road line through `points` (metres), sampled every metre, level and
// facing along its course.
RoadSurface Road(const std::vector<Vector3>& points, float bankDegrees = 0.0f)
{
    std::vector<Engine::SplineSample> samples;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 from = points[i], to = points[i + 1];
        const int steps = std::max(1, static_cast<int>((to - from).Magnitude()));
        for (int s = 0; s < steps || (i + 2 == points.size() && s == steps); ++s) {
            Engine::SplineSample sample;
            sample.position = from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps));
            sample.forward = (to - from).Normalized();
            sample.right = Vector3::Cross(Vector3::Up(), sample.forward).Normalized();
            const float bank = bankDegrees * 0.0174533f;
            sample.up = Vector3::Up() * std::cos(bank) - sample.right * std::sin(bank);
            samples.push_back(sample);
        }
    }
    return RoadSurface(Track::RoadLine(std::move(samples), 0.0f, 0.0f));
}

RoadSurface Straight(float metres)
{
    return Road({{0.0f, 100.0f, 0.0f}, {0.0f, 100.0f, metres}});
}

std::vector<float> Distances(const std::vector<PillarPlacement>& placements)
{
    std::vector<float> d;
    for (const PillarPlacement& p : placements)
        d.push_back(p.Distance);
    return d;
}

TEST(PillarPlanner, SpotsSplitTheLeftoverAndShortRoadsGetNone)
{
    struct Case {
        float length;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {100.0f, {50.0f}},
        {500.0f, {90.0f, 250.0f, 410.0f}},
        {39.0f, {}},
    };
    for (const Case& c : cases) {
        const PillarPlanner planner(Straight(c.length), 20.0f, PillarStyle{});
        const std::vector<PillarPlacement> placed = planner.Auto();
        EXPECT_EQ(Distances(placed), c.expected) << c.length;
        for (const PillarPlacement& p : placed)
            EXPECT_EQ(p.Kind, PillarKind::Fork) << c.length;
    }
    // The fork's tops sit 0.4 m under the road, half the span either side.
    const PillarPlanner planner(Straight(100.0f), 20.0f, PillarStyle{});
    const PillarPlacement fork = planner.Auto().front();
    EXPECT_NEAR(fork.Back.z, 35.0f, 1e-3f);
    EXPECT_NEAR(fork.Front.z, 65.0f, 1e-3f);
    EXPECT_NEAR(fork.Back.y, 99.6f, 1e-3f);
}

// On a tight bend (a half circle of 25 m: 69 degrees over a fork's 30 m) no
// fork fits and a column stands at the first candidate where one fits.
TEST(PillarPlanner, TightBendsAndSteepSlopesTakeAColumn)
{
    std::vector<Vector3> arc;
    for (int i = 0; i <= 36; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 36.0f;
        arc.emplace_back(25.0f - 25.0f * std::cos(a), 100.0f, 25.0f * std::sin(a));
    }
    const PillarPlanner bend(Road(arc), 20.0f, PillarStyle{});
    const auto columns = bend.Auto();
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns.front().Kind, PillarKind::Column);
    EXPECT_NEAR(columns.front().Distance, bend.Road().Length() / 2.0f, 1e-3f);
    const PillarPlanner slope(Road({{0, 100, 0}, {0, 120, 150}}), 20.0f, PillarStyle{}); // 4 m over 30 m
    const auto placed = slope.Auto();
    ASSERT_FALSE(placed.empty());
    EXPECT_EQ(placed.front().Kind, PillarKind::Column);
}

// Where the same road passes beneath, the candidate is dropped; road within
// the own-road gap never drops it.
TEST(PillarPlanner, ARoadLoopingBeneathPushesThePillarAway)
{
    // Out 300 m at height 100, back underneath at height 60 along the same line.
    const RoadSurface looped = Road({{0, 100, 0}, {0, 100, 300}, {60, 80, 330}, {0, 60, 300}, {0, 60, 0}});
    const PillarPlanner planner(looped, 20.0f, PillarStyle{});
    for (const PillarPlacement& p : planner.Auto())
        EXPECT_FALSE(p.Top().y > 90.0f) << "a pillar of the upper road stands in the lower one at " << p.Distance;
    // A single straight road has nothing beneath it.
    EXPECT_FALSE(PillarPlanner(Straight(300.0f), 20.0f, PillarStyle{}).Auto().empty());
}

TEST(PillarPlanner, HandPlacedForksKeepHalfASpanFromTheEnds)
{
    const PillarPlanner planner(Straight(100.0f), 20.0f, PillarStyle{});
    EXPECT_FLOAT_EQ(planner.Place({5.0f, PillarKind::Fork}).Distance, 15.0f);
    EXPECT_FLOAT_EQ(planner.Place({150.0f, PillarKind::Column}).Distance, 100.0f);
}

TEST(PillarShape, ObstacleOfAForkReachesItsTrunkFoot)
{
    PillarPlacement fork;
    fork.Kind = PillarKind::Fork;
    fork.Back = {0, 100, 0};
    fork.Front = {0, 98, 30};
    const PillarObstacle o = PillarShape{}.ObstacleOf(fork);
    EXPECT_FLOAT_EQ(o.TopHeight, 100.0f);
    EXPECT_FLOAT_EQ(o.Bottom, 98.0f - 34.0f - 600.0f);
    EXPECT_FLOAT_EQ(o.HalfWidth, 2.75f);
    EXPECT_EQ(o.Line(), (Engine::Vector4{0, 0, 0, 30}));
}

class PillarMeshes : public ::testing::Test {
protected:
    Engine::World world;
    Engine::Object* space = world.CreateObject("Part");
};

TEST_F(PillarMeshes, AColumnIsFortyEightVerticesAndAForkTwoHundredFiftySix)
{
    const RoadSurface road = Straight(100.0f);
    const PillarPlanner planner(road, 20.0f, PillarStyle{});
    PillarMeshBuilder column(PillarShape{}, planner.Road(), 0.4f, space->GetTransform());
    column.Add(planner.Place({50.0f, PillarKind::Column}));
    EXPECT_EQ(column.VertexCount(), 48u);
    EXPECT_EQ(column.TriangleCount(), 32u);
    Engine::Mesh mesh("RoadPillars");
    column.Fill(mesh);
    // The trunk's foot 600 m under the top, the capital 11 m long at the road's underside.
    EXPECT_NEAR(mesh.bounds.Min().y, 99.6f - 600.0f, 1e-2f);
    EXPECT_NEAR(mesh.bounds.Max().y, 99.6f, 1e-2f);
    EXPECT_NEAR(mesh.bounds.Size().z, 11.0f, 1e-3f);
    EXPECT_NEAR(mesh.bounds.Size().x, 5.5f, 1e-3f);

    PillarMeshBuilder fork(PillarShape{}, planner.Road(), 0.4f, space->GetTransform());
    fork.Add(planner.Place({50.0f, PillarKind::Fork}));
    EXPECT_EQ(fork.VertexCount(), 256u);
}

// On a banked road a leg's top ring follows the tilt, 0.4 m under the surface.
TEST_F(PillarMeshes, TopsFollowABankedRoad)
{
    const RoadSurface road = Road({{0, 100, 0}, {0, 100, 100}}, 10.0f);
    const PillarPlanner planner(road, 20.0f, PillarStyle{});
    PillarMeshBuilder builder(PillarShape{}, planner.Road(), 0.4f, space->GetTransform());
    builder.Add(planner.Place({50.0f, PillarKind::Column}));
    Engine::Mesh mesh("RoadPillars");
    builder.Fill(mesh);
    // Banked by 10 degrees, the road rises towards the left: each top corner
    // lies 0.4 m under the surface above it.
    int tops = 0;
    for (const Vector3& v : mesh.vertices) {
        if (v.y < 95.0f)
            continue; // the capital's foot and the trunk
        ++tops;
        EXPECT_NEAR(v.y, 100.0f - 0.4f + v.x * std::tan(0.174533f), 0.02f) << v.x;
    }
    EXPECT_EQ(tops, 16);
}

// A chamfer larger than half the smaller half size is cut down to it.
TEST_F(PillarMeshes, LargeChamfersAreCutToHalfTheSmallerHalfSize)
{
    PillarShape shape;
    shape.Chamfer = 50.0f;
    const RoadSurface road = Straight(100.0f);
    PillarMeshBuilder builder(shape, road, 0.4f, space->GetTransform());
    PillarPlacement p;
    p.Distance = 50.0f;
    p.Back = p.Front = {0.0f, 99.6f, 50.0f};
    builder.Add(p);
    Engine::Mesh mesh("RoadPillars");
    builder.Fill(mesh);
    // The trunk ring: 7 m along, 5.5 across, chamfer 0.5 x 2.75: its first
    // corner is (3.5, 2.75 - 1.375) from the centre.
    EXPECT_NEAR(mesh.vertices[0].z - 50.0f, 3.5f, 1e-3f);
    EXPECT_NEAR(mesh.vertices[0].x, 2.75f - 1.375f, 1e-3f);
}

class SkyPillars : public Track::Testing::FeatureWorldTest {
};

TEST_F(SkyPillars, ShippedPartsGetPillarsOnASkyTrack)
{
    Track::TrackBuilder builder
        = Build({"Track/Parts/SkyCity/Start", "Track/Parts/SkyCity/Easy0", "Track/Parts/SkyCity/Finish"}, 20.0f);
    const Track::RaceTrack track = builder.BuildPath().BuildStartPosition().Result();
    PillarStyle style;
    style.RoadMask = Track::TrackLayers::RoadMask();
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Pillar"), "Road Pillars");
    auto& appearance = world.CreateObject("Sky")->AddComponent<PillarAppearance>(material, nullptr, style);
    appearance.Apply(track);
    const auto all = track.Container()->GetComponentsInChildren<RoadPillars>(true);
    EXPECT_FALSE(all.empty());
    EXPECT_GT(appearance.ObstaclesOn(track).Count(), 0);
}

} // namespace
} // namespace CodeBase::Logic::Trials
