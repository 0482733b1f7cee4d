// Checkpoint gates: spacing by difficulty, the free last stretch, reserved
// stretches, long stretches that placement goes past, and passing a gate.
#include "track/CheckpointsBuilder.h"

#include <gtest/gtest.h>

#include "core/HapticWrapper.h"
#include "core/RaceProgress.h"
#include "engine/base/Log.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "track/Checkpoint.h"
#include "track/TrackFeatureTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;
using Testing::Straight;

// The road parts are made in the fixture's world and the path is built from pointers to them, so a
// path returned by the helper stays usable for the whole test.
class CheckpointsBuilderTest : public ::testing::Test {
protected:
    TrackPath StraightTrack(float metres, std::vector<PathSegment> reserved = {})
    {
        PartPath& part = Testing::MakeRoadPart(world, "Straight", {Straight(metres)});
        part.SetSubSegments(std::move(reserved));
        return Testing::MakeTrackPath({&part});
    }

    // Goes through SpacingFor so the cases can be stated by difficulty, and plans only, so no gate
    // objects are made.
    static std::vector<float> Distances(const TrackPath& path, float difficulty)
    {
        return CheckpointsBuilder::PlanFor(path, CheckpointsBuilder::SpacingFor(difficulty)).Distances;
    }

    Engine::World world;
    Data::RaceProgress progress;
};

TEST_F(CheckpointsBuilderTest, GatesStandOneSpacingApartAndLeaveTheLastStretchFree)
{
    struct Case {
        float length;
        float difficulty;
        std::vector<float> expected;
    };
    // In the third row the spacing is 180 m: a gate at 360 would leave 140 m, so only 180 stays.
    // In the fourth the first candidate, 130, already lies beyond the 100 m track, so the plan is
    // empty.
    const Case cases[] = {
        {500.0f, 0.0f, {130.0f, 260.0f}}, // 390 would leave only 110 m
        {520.0f, 0.0f, {130.0f, 260.0f, 390.0f}}, // exactly 130 m left
        {500.0f, 1.0f, {180.0f}},
        {100.0f, 0.0f, {}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = Distances(StraightTrack(c.length), c.difficulty);
        // Has to stop the test on a mismatch, because the loop below indexes the expected list by
        // the planned count.
        ASSERT_EQ(got.size(), c.expected.size()) << c.length;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.expected[i], 0.05f) << c.length;
    }
}

TEST_F(CheckpointsBuilderTest, ACandidateInAReservedStretchMovesToItsNearerEdge)
{
    // 130 falls into [120, 150] (nearer 120); 250 into [240, 260] (the middle: its beginning).
    const CheckpointsBuilder::Plan plan
        = CheckpointsBuilder::PlanFor(StraightTrack(600.0f, {{120.0f, 150.0f}, {240.0f, 260.0f}}), 130.0f);
    // Only the two moved gates matter here; the plan goes on after them, with 370 as its next
    // distance.
    ASSERT_GE(plan.Distances.size(), 2u);
    EXPECT_NEAR(plan.Distances[0], 120.0f, 0.05f);
    EXPECT_NEAR(plan.Distances[1], 240.0f, 0.05f);
    // Both moves went backwards but still landed beyond the gate before, 120 after 0 and 240 after
    // 120, so neither counts as a jump.
    EXPECT_FALSE(plan.JumpedStretch);
}

TEST_F(CheckpointsBuilderTest, AStretchTwiceTheSpacingLongIsPassedAndPlacementEnds)
{
    // 300 m reserved from 100 m: 230 falls into its first half and would go
    // back to 100 (behind the gate at 100) for ever.
    const TrackPath path = StraightTrack(700.0f, {{100.0f, 400.0f}});
    // 130 moves back to 100, the nearer edge. 230 would move to 100 again, so it goes to 400
    // instead. 530 is free and leaves 170 m; 660 would leave 40 m and is dropped.
    const CheckpointsBuilder::Plan plan = CheckpointsBuilder::PlanFor(path, 130.0f);
    EXPECT_TRUE(plan.JumpedStretch);
    ASSERT_EQ(plan.Distances.size(), 3u);
    EXPECT_NEAR(plan.Distances[0], 100.0f, 0.05f);
    EXPECT_NEAR(plan.Distances[1], 400.0f, 0.05f);
    EXPECT_NEAR(plan.Distances[2], 530.0f, 0.05f);
    for (std::size_t i = 1; i < plan.Distances.size(); ++i)
        EXPECT_GT(plan.Distances[i], plan.Distances[i - 1]);

    // The same path is now built for real, since the warning comes from Build and not from
    // PlanFor. Difficulty 0 gives the same 130 m spacing, so three gates are expected again.
    Engine::Object* track = world.CreateObject("Track");
    Engine::LogCapture log;
    CheckpointsBuilder builder(path, &progress, Testing::ShippedTemplate("Track/Checkpoint"), 20.0f);
    builder.CreateContainer(*track).UpdateDeltaDistance(0.0f).Build();
    EXPECT_EQ(builder.Checkpoints().size(), 3u);
    EXPECT_TRUE(log.Contains("twice the spacing"));
}

TEST_F(CheckpointsBuilderTest, BuiltGatesAreNumberedFromOneAndMarkTheRaceProgressOnce)
{
    const TrackPath path = StraightTrack(520.0f);
    Engine::MemoryPreferenceStore preferences;
    // Each pulse is stamped with the world's own frame count and time, so the recording follows
    // the simulated clock rather than the real one.
    Engine::RecordingHaptics device([this] {
        const Engine::Time& time = world.GetTime();
        return Engine::HapticStamp{time.frameCount, time.time};
    });
    auto& haptic = world.CreateObject("Managers")->AddComponent<Services::Haptics::HapticWrapper>();
    haptic.Construct(preferences, device);
    haptic.Initialize();

    Engine::Object* track = world.CreateObject("Track");
    CheckpointsBuilder builder(path, &progress, Testing::ShippedTemplate("Track/Checkpoint"), 20.0f, &haptic);
    builder.CreateContainer(*track).UpdateDeltaDistance(0.0f).Build();
    ASSERT_EQ(builder.Checkpoints().size(), 3u);
    EXPECT_EQ(builder.Container()->Name(), "Checkpoints");
    // The builder lists its gates as ICheckpoint, while the id, label and transform are reached
    // through the concrete type.
    auto* third = dynamic_cast<const Checkpoint*>(builder.Checkpoints()[2]);
    auto* second = dynamic_cast<const Checkpoint*>(builder.Checkpoints()[1]);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Id(), 3);
    EXPECT_EQ(third->Label(), "Checkpoint 3");
    EXPECT_NEAR(third->TrackDistance(), 390.0f, 0.05f);
    // The straight part runs along z from the origin, so a gate's z equals its track distance. Its
    // y is the 0.1 m lift, and the line is as wide as the 20 m road passed to the builder.
    EXPECT_NEAR(third->GetTransform().Position().z, 390.0f, 0.1f);
    EXPECT_NEAR(third->GetTransform().Position().y, 0.1f, 1e-3f);
    EXPECT_NEAR(third->GetTransform().Find("Line")->LocalScale().x, 20.0f, 1e-4f);

    // The car's facade drives through gate 3, then gate 2.
    Engine::Object* car = world.CreateObject("Car");
    // This component is what makes the collider count as the player's car; the rival further down
    // has the same kind of collider without it.
    car->AddComponent<Testing::ScriptedTransmitter>();
    auto& body = car->AddComponent<Engine::BoxCollider>();
    // Calls the trigger handler directly, so the pass does not depend on moving a body through the
    // physics step.
    auto enter = [&](const Checkpoint* gate) {
        auto* observer = gate->GetObject()->GetComponentInChildren<PlayerCarEnterObserver>(true);
        observer->OnTriggerEnter(body);
        return observer;
    };
    PlayerCarEnterObserver* observer = enter(third);
    EXPECT_FALSE(observer->GetObject()->ActiveSelf()); // one shot
    enter(second);
    // Gate 2 was entered after gate 3, so this shows that a lower id does not pull the record
    // back.
    EXPECT_EQ(progress.CheckpointId(), 3);
    // The pulses of a pass are spaced by a delay, so frames have to run before they can be
    // counted: two gates with two pulses each make four.
    world.RunFrames(10);
    EXPECT_EQ(device.Count(Engine::HapticPulse::Selection), 4);

    // Anything but the player's car is ignored; the replay re-arms the gate.
    const_cast<Checkpoint*>(third)->ResetState();
    EXPECT_TRUE(observer->GetObject()->ActiveSelf());
    // The rival comes after the reset on purpose: with the trigger armed again, its staying active
    // shows that the rival was ignored.
    Engine::Object* rival = world.CreateObject("Rival");
    observer->OnTriggerEnter(rival->AddComponent<Engine::BoxCollider>());
    EXPECT_TRUE(observer->GetObject()->ActiveSelf());
}

} // namespace
} // namespace CodeBase::Logic::Track
