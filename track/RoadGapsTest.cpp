/*
 * Tests the stretches left between gaps, the block counts of split channels, and the effect of
 * both on a real surface. The first tests call the static methods with plain values. The others
 * use a fixture with a straight spline 100 long and a surface along it, on which gaps are applied
 * or the road width is set.
 */
#include "track/RoadGaps.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "track/TrackPartRoadMesh.h"

namespace CodeBase::Logic::Track {
namespace {

TEST(RoadGapsTest, StretchesBetweenGaps)
{
    using Stretches = std::vector<RoadSegment>;
    // The nested case has to be sorted first: 0.1..0.8 then covers the other two gaps, leaving
    // 0..0.1 and 0.8..1. The short gap measures 0.0005, under the minimum of 0.001, and the
    // backwards one has a negative length.
    const struct {
        const char* name;
        std::vector<RoadGap> gaps;
        Stretches stretches;
    } cases[] = {
        {"no gaps", {}, {{0.0f, 1.0f}}},
        {"overlapping gaps merge", {{0.2f, 0.3f}, {0.25f, 0.5f}}, {{0.0f, 0.2f}, {0.5f, 1.0f}}},
        {"gap at the start", {{0.0f, 0.1f}}, {{0.1f, 1.0f}}},
        {"gap at the end", {{0.9f, 1.0f}}, {{0.0f, 0.9f}}},
        {"too short to count", {{0.4f, 0.4005f}}, {{0.0f, 1.0f}}},
        {"nested and out of order", {{0.6f, 0.7f}, {0.1f, 0.8f}, {0.3f, 0.4f}}, {{0.0f, 0.1f}, {0.8f, 1.0f}}},
        {"backwards gap ignored", {{0.5f, 0.3f}}, {{0.0f, 1.0f}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoadGaps::SegmentsBetween(c.gaps), c.stretches) << c.name;
}

// A channel authored dense over a sliver of road must not spread that
// density over whole stretches: the block count stays a buildable int.
TEST(RoadGapsTest, SplitChannelsKeepBlockCountsWithinTheSurfaceLimit)
{
    Engine::SplineBlockChannel sliver;
    sliver.clipFrom = 0.0;
    sliver.clipTo = 0.00001;
    sliver.count = 10000;
    // 10000 blocks over 0.00001 of road is a density of a billion per unit, so the stretch 0..0.5
    // would ask for 500 million blocks before the limit applies.
    const auto split = RoadGaps::SplitChannels({sliver}, RoadGaps::SegmentsBetween({{0.5f, 0.6f}}));
    ASSERT_EQ(split.size(), 2u);
    for (const Engine::SplineBlockChannel& channel : split) {
        EXPECT_GE(channel.count, RoadGaps::MinBlocks);
        EXPECT_LE(channel.count, RoadGaps::MaxBlocks);
    }
    EXPECT_EQ(split[0].count, RoadGaps::MaxBlocks);
}

class RoadSurfaceTest : public ::testing::Test {
protected:
    RoadSurfaceTest()
    {
        // Members are initialised before this body runs, so the world exists and the null defaults
        // below do not overwrite these pointers.
        Engine::Object* road = world.CreateObject("Road");
        spline = &road->AddComponent<Engine::Spline>();
        spline->SetPoints({Engine::SplinePoint({0, 0, 0}), Engine::SplinePoint({0, 0, 100})});
        surface = &road->AddComponent<Engine::SplineBlockGenerator>();
        surface->SetSpline(spline);
    }

    Engine::World world;
    Engine::Spline* spline = nullptr;
    Engine::SplineBlockGenerator* surface = nullptr;
};

TEST_F(RoadSurfaceTest, ApplyGivesOneChannelPerStretchWithTheRoadsBlockDensity)
{
    // Two channels of 40 blocks over 0.5 each: 80 blocks per unit of road.
    surface->GetChannel(0).clipTo = 0.5;
    surface->GetChannel(0).count = 40;
    surface->GetChannel(0).name = "Asphalt";
    Engine::SplineBlockChannel& second = surface->AddChannel("Second");
    second.clipFrom = 0.5;
    second.count = 40;
    auto& gaps = surface->GetObject()->AddComponent<RoadGaps>();
    gaps.SetSurface(surface);
    // Leaves 0..0.2 and 0.5..1, which at 80 blocks per unit means 16 and 40 blocks.
    gaps.SetGaps({{0.2f, 0.5f}});

    gaps.Apply();

    ASSERT_EQ(surface->ChannelCount(), 2);
    EXPECT_EQ(surface->GetChannel(0).name, "Asphalt");
    // The second channel is a copy of the first, so the name "Second" is gone.
    EXPECT_EQ(surface->GetChannel(1).name, "Asphalt");
    // Stretches hold floats, so the clip is 0.2f widened to double, which is not the double 0.2;
    // 0.5 is exact in both.
    EXPECT_DOUBLE_EQ(surface->GetChannel(0).clipTo, 0.2f);
    EXPECT_DOUBLE_EQ(surface->GetChannel(1).clipFrom, 0.5);
    EXPECT_EQ(surface->GetChannel(0).count, 16);
    EXPECT_EQ(surface->GetChannel(1).count, 40);
    EXPECT_NEAR(gaps.MetersOf(0.2, 0.5), 30.0, 1e-3);
}

TEST_F(RoadSurfaceTest, UpdateWidthImposesTheWidthOnEveryChannel)
{
    // The height scale starts at 1.2 to show that it too is set, to 1.
    surface->GetChannel(0).minScale = {16.0f, 1.2f, 1.0f};
    surface->AddChannel().minScale = {16.0f, 1.2f, 1.0f};
    auto& road = surface->GetObject()->AddComponent<TrackPartRoadMesh>();
    road.SetSurface(surface);
    EXPECT_FLOAT_EQ(road.Width(), 16.0f);

    road.UpdateWidth(20.0f);

    for (const Engine::SplineBlockChannel& channel : surface->Channels())
        EXPECT_EQ(channel.minScale, Engine::Vector3(20.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(road.Width(), 20.0f);
    EXPECT_FALSE(surface->ClippedSamples().empty()) << "the surface is rebuilt at once";
}

} // namespace
} // namespace CodeBase::Logic::Track
