// Automatic drift zones: the turn scan on test roads and the zones the master
// lays on the turns it finds.
#include "track/PathTurns.h"

#include <gtest/gtest.h>

#include "track/DriftZone.h"
#include "track/DriftZoneMaster.h"
#include "track/TrackFeatureTemplates.h"
#include "track/TrackFeatureTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Testing::Arc;
using Testing::Straight;

// A hairpin to the right straight into one to the left.
std::vector<RoadCourseStep> Winding()
{
    return {Straight(20.0f), Arc(20.0f, 180.0f), Arc(20.0f, -180.0f), Straight(20.0f)};
}

class PathTurnsTest : public ::testing::Test {
protected:
    Engine::World world;
};

TEST_F(PathTurnsTest, EachSustainedBendBecomesATurnAndAStraightNone)
{
    PartPath& straight = Testing::MakeRoadPart(world, "Straight", {Straight(200.0f)});
    EXPECT_TRUE(PathTurns(straight, 0.0f).Find().All().empty());

    PartPath& winding = Testing::MakeRoadPart(world, "Winding", Winding());
    PathTurns scan(winding, 1.0f);
    const std::vector<TrackTurn> turns = scan.Find().All();
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].Spline, winding.RoadSpline());
    // Begin: the middle point of the first sample at 14.4 degrees or more.
    const float first = static_cast<float>(turns[0].Begin) - PathTurns::BeginShift;
    EXPECT_GE(scan.BendAngleAt(first), PathTurns::InitialAngleThreshold);
    EXPECT_LT(scan.BendAngleAt(first - PathTurns::DistanceStep), PathTurns::InitialAngleThreshold);
    // The right turn ends 0.012 past the first sample that no longer bends
    // right enough (here where the hairpins meet)...
    const float flip = static_cast<float>(turns[0].End) - PathTurns::EndShift;
    EXPECT_LT(scan.BendAngleAt(flip), PathTurns::DefaultAngleThreshold);
    EXPECT_GE(scan.BendAngleAt(flip - PathTurns::DistanceStep), PathTurns::DefaultAngleThreshold);
    // ... and that sample does not open the left turn: the scan skips on first.
    EXPECT_NEAR(turns[1].Begin - PathTurns::BeginShift, flip + PathTurns::SkipFor(1.0f), 1e-5);
    EXPECT_GT(turns[1].End, turns[1].Begin);
}

TEST_F(PathTurnsTest, TheBendAngleIsSignedRightPositive)
{
    PartPath& winding = Testing::MakeRoadPart(world, "Winding", Winding());
    PathTurns scan(winding, 0.0f);
    float highest = 0.0f;
    float lowest = 0.0f;
    for (float s = 0.01f; s < 0.9f; s += 0.045f) {
        const float a = scan.BendAngleAt(s);
        (s < 0.45f ? highest : lowest) = s < 0.45f ? std::max(highest, a) : std::min(lowest, a);
    }
    EXPECT_GT(highest, 14.4f);
    EXPECT_LT(lowest, -14.4f);
}

TEST_F(PathTurnsTest, HarderRacesSkipLessAfterATurnAndFindMoreOfThem)
{
    EXPECT_FLOAT_EQ(PathTurns::SkipFor(0.0f), 0.35f);
    EXPECT_FLOAT_EQ(PathTurns::SkipFor(2.0f / 3.0f), 0.12f);
    EXPECT_FLOAT_EQ(PathTurns::SkipFor(1.0f), 0.12f);
    PartPath& winding = Testing::MakeRoadPart(world, "Winding", Winding());
    const std::size_t easy = PathTurns(winding, 0.0f).Find().All().size();
    const std::size_t hard = PathTurns(winding, 1.0f).Find().All().size();
    EXPECT_EQ(easy, 1u); // 0.35 on from the first turn leaves too little of the second
    EXPECT_EQ(hard, 2u);
    PathTurns scan(winding, 1.0f);
    for (const TrackTurn& turn : scan.Find().All())
        EXPECT_LT(turn.Begin, turn.End);
}

TEST_F(PathTurnsTest, TheMasterLaysOneZonePerTurnAndKeepsCheckpointsOffTheirEnds)
{
    PartPath& winding = Testing::MakeRoadPart(world, "Winding", Winding());
    Testing::FixedDifficulty difficulty(1.0f);
    auto& master = winding.GetObject()->AddComponent<DriftZoneMaster>();
    TrackFeatureTemplates::ZoneLook look;
    look.RoadLayer = false;
    master.Setup(TrackFeatureTemplates::DriftZone(look, nullptr), &difficulty);
    master.Create(18.0f);

    const std::vector<TrackTurn> turns = PathTurns(winding, 1.0f).Find().All();
    ASSERT_NE(master.Container(), nullptr);
    EXPECT_EQ(master.Container()->Name(), "DriftZones");
    const std::vector<DriftZone*> zones = master.Container()->GetComponentsInChildren<DriftZone>(true);
    ASSERT_EQ(zones.size(), turns.size());
    for (std::size_t i = 0; i < zones.size(); ++i) {
        EXPECT_EQ(zones[i]->Begin(), turns[i].Begin);
        EXPECT_EQ(zones[i]->End(), turns[i].End);
        EXPECT_FLOAT_EQ(zones[i]->RoadWidth(), 18.0f);
        EXPECT_FALSE(zones[i]->Enabled());
    }
    // Every zone end lies in a reserved stretch (overlapping ones merged).
    auto reserved = [&](double t) {
        const float metres = winding.Length() * static_cast<float>(t);
        for (const PathSegment& s : winding.SubSegments())
            if (s.Contains(metres))
                return true;
        return false;
    };
    for (const TrackTurn& turn : turns) {
        EXPECT_TRUE(reserved(turn.Begin));
        EXPECT_TRUE(reserved(turn.End));
    }
    EXPECT_LE(winding.SubSegments().size(), 2 * turns.size());

    PartPath& straight = Testing::MakeRoadPart(world, "Straight", {Straight(200.0f)});
    auto& none = straight.GetObject()->AddComponent<DriftZoneMaster>();
    none.Setup(TrackFeatureTemplates::DriftZone(look, nullptr), &difficulty);
    none.Create(18.0f);
    ASSERT_NE(none.Container(), nullptr);
    EXPECT_EQ(none.Container()->GetTransform().ChildCount(), 0u);
}

} // namespace
} // namespace CodeBase::Logic::Track
