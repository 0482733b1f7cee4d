#include "track/TrackStartPosition.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "track/PartPath.h"
#include "track/RaceTrack.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

TEST(TrackStartPositionTest, GridSlotsBehindTheGate)
{
    const Vector3 gate{7.0f, 1.5f, 90.0f}; // the gate's own X does not enter
    const struct {
        int drivers;
        std::vector<float> offsets;
    } cases[] = {
        {1, {-23}},
        {2, {-19, -7}},
        {3, {-31, -19, -7}},
        {4, {-43, -31, -19, -7}},
        {5, {-55, -43, -31, -19, -7}},
    };
    const float lanes[] = {0.0f, 3.5f, -3.5f, 0.0f, 3.5f};
    for (const auto& c : cases) {
        const TrackStartPosition grid(nullptr, gate, c.drivers);
        for (int k = 0; k < c.drivers; ++k) {
            const Data::CarPosition pose = grid.For(k, 0);
            EXPECT_FLOAT_EQ(grid.OffsetFromStartGateFor(k), c.offsets[static_cast<std::size_t>(k)]);
            EXPECT_EQ(pose.WorldPosition, Vector3(lanes[k], 1.5f, 90.0f + c.offsets[static_cast<std::size_t>(k)]))
                << c.drivers << " drivers, driver " << k;
            EXPECT_EQ(pose.Direction, Vector3::Forward());
        }
    }
}

class Checkpoint final : public ICheckpoint {
public:
    explicit Checkpoint(float distance)
        : _distance(distance)
    {
    }
    float TrackDistance() const override { return _distance; }

private:
    float _distance;
};

TEST(TrackStartPositionTest, RestartsStandBehindTheLastCheckpointPassed)
{
    Engine::World world;
    Engine::Object* part = world.CreateObject("Part");
    auto& spline = world.CreateObject("Road", part)->AddComponent<Engine::Spline>();
    spline.SetPoints({Engine::SplinePoint({0, 0, 0}), Engine::SplinePoint({0, 0, 500})});
    auto& partPath = part->AddComponent<PartPath>();
    partPath.SetRoadSpline(&spline);
    const Vector3 gate{0.0f, 0.0f, 90.0f};
    auto path = std::make_shared<TrackPath>(TrackPathBuilder({&partPath}, gate).Build());

    TrackStartPosition grid(path, gate, 3);
    EXPECT_TRUE(grid.NoCheckpoints());
    EXPECT_EQ(grid.For(0, 2).WorldPosition, grid.For(0, 0).WorldPosition) << "no checkpoints: the gate";
    grid.SetCheckpoints({});
    EXPECT_TRUE(grid.NoCheckpoints());
    EXPECT_EQ(grid.For(1, 1).WorldPosition, grid.For(1, 0).WorldPosition) << "an empty list: the gate";

    const Checkpoint first(200.0f), second(330.0f);
    grid.SetCheckpoints({&first, &second});
    EXPECT_FALSE(grid.NoCheckpoints());
    const struct {
        int driver;
        int at;
        float z;
    } cases[] = {
        {0, 1, 200.0f - 18.0f}, {2, 1, 200.0f - 68.0f}, {0, 2, 330.0f - 18.0f},
        {1, 9, 330.0f - 43.0f}, // past the last checkpoint: the last one
    };
    for (const auto& c : cases) {
        const Data::CarPosition pose = grid.For(c.driver, c.at);
        EXPECT_NEAR(pose.WorldPosition.z, c.z, 0.05f) << "driver " << c.driver << " at " << c.at;
        EXPECT_NEAR(pose.WorldPosition.x, 0.0f, 1e-4f);
        EXPECT_NEAR(pose.Direction.z, 1.0f, 1e-4f);
    }
}

// The race flow suspects a shortcut when the track share jumps by more than
// 0.13 past 0.1 in one update, and the first update starts from 0. The grid
// stands on the start road behind the gate; were that stretch part of the
// track path, a car waiting there would read as a fifth of a short track
// driven and be taken for a cheat the moment the race starts.
class StartGridProgressTest : public Testing::TrackWorldTest, public ::testing::WithParamInterface<const char*> { };

TEST_P(StartGridProgressTest, ACarOnTheGridReadsAsTheStartOfTheTrack)
{
    for (int drivers = 2; drivers <= 5; ++drivers) {
        Testing::ScriptedLocation plan;
        plan.Parts = {GetParam(), Testing::Part("Straight"), Testing::Part("Finish")};
        plan.Drivers = drivers;
        TrackBuilder builder(plan, PartSource());
        builder.CreateContainer(world, nullptr).DefineOptionsFor(3).AddParts().BuildPath().BuildStartPosition();
        const RaceTrack track = builder.Result();
        for (int k = 0; k < drivers; ++k) {
            const Vector3 slot = track.StartPosition().For(k, 0).WorldPosition;
            EXPECT_FLOAT_EQ(track.Path().ProgressionNormalizedAt(slot, true), 0.0f)
                << GetParam() << ", " << drivers << " drivers, driver " << k;
            EXPECT_FLOAT_EQ(track.Path().ProgressionNormalizedAt(slot, false), 0.0f);
        }
        // Driving off the grid and through the gate, one physics step (half a
        // metre) at a time from a first reading of 0, the share never jumps.
        float previous = 0.0f;
        const Vector3 from = track.StartPosition().For(0, 0).WorldPosition;
        for (float z = from.z; z < track.StartPosition().StartGate().z + 40.0f; z += 0.5f) {
            const float share = track.Path().ProgressionNormalizedAt(Vector3(from.x, from.y, z), true);
            EXPECT_LE(share - previous, 0.13f) << GetParam() << " at z " << z;
            previous = share;
        }
        EXPECT_GT(previous, 0.0f);
        world.Destroy(track.Container());
    }
}

INSTANTIATE_TEST_SUITE_P(StartParts, StartGridProgressTest,
    ::testing::Values("Track/Parts/Start", "Track/Parts/SkyCity/Start", "Track/Parts/Port/Start"));

} // namespace
} // namespace CodeBase::Logic::Track
