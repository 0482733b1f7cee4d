#include "online/RemoteCarMotion.h"

#include <gtest/gtest.h>

namespace CodeBase::Online {
namespace {

using Engine::Vector3;

CarNetState At(float time, float z, float speed = 10.0f)
{
    CarNetState s;
    s.SimTime = time;
    s.Position = {0, 0, z};
    s.Velocity = {0, 0, speed};
    return s;
}

constexpr float Step = 0.02f;

TEST(RemoteCarMotionSamples, TheSameStateReadInSeveralFramesEntersOnce)
{
    RemoteCarMotion motion;
    motion.Apply(At(1.0f, 0));
    motion.Apply(At(1.0f, 0));
    motion.Apply(At(1.0f, 0));
    EXPECT_EQ(motion.Count(), 1);
    motion.Apply(At(1.1f, 1));
    EXPECT_EQ(motion.Count(), 2);
    EXPECT_NEAR(motion.SpanEma(), 0.09f + (0.1f - 0.09f) * 0.1f, 1e-5f);
}

TEST(RemoteCarMotionSamples, ASingleSampleIsExtrapolatedAtMostThreeHundredFiftyMilliseconds)
{
    RemoteCarMotion motion;
    motion.Apply(At(1.0f, 0, 10));
    EXPECT_NEAR(motion.SampleAt(1.1).Position.z, 1.0f, 1e-4f);
    EXPECT_NEAR(motion.SampleAt(1.35).Position.z, 3.5f, 1e-4f);
    EXPECT_NEAR(motion.SampleAt(5.0).Position.z, 3.5f, 1e-4f) << "stays at the pose reached";
}

TEST(RemoteCarMotionSamples, BetweenSamplesThePoseIsInterpolated)
{
    RemoteCarMotion motion;
    motion.Apply(At(1.0f, 0));
    motion.Apply(At(1.1f, 1));
    motion.Apply(At(1.2f, 2));
    EXPECT_NEAR(motion.SampleAt(1.05).Position.z, 0.5f, 1e-4f);
    EXPECT_NEAR(motion.SampleAt(1.175).Position.z, 1.75f, 1e-4f);
    EXPECT_NEAR(motion.SampleAt(0.5).Position.z, 0.0f, 1e-4f) << "before every sample: the oldest";
}

TEST(RemoteCarMotionClock, LeadsTheNewestSampleByTheDeliveryEstimate)
{
    RemoteCarMotion motion;
    motion.SetTransit(0.05f);
    motion.SetTransit(1.5f); // refused: not a delay a car can have
    EXPECT_FLOAT_EQ(motion.Transit(), 0.05f);
    motion.Apply(At(2.0f, 0));
    motion.Step(Step, 10.0);
    // 0.05 transit + 0.045 half span + 0.05 processing + 0.06 smoothing.
    EXPECT_NEAR(motion.Playback(), 2.0 + 0.205, 1e-5);
}

TEST(RemoteCarMotionClock, APauseAddsABoundedCorrectionThatFades)
{
    RemoteCarMotion motion;
    double now = 0.0;
    float sim = 0.0f;
    for (int i = 0; i < 30; ++i, sim += 0.05f) { // 20 states a second at 10 m/s
        motion.Apply(At(sim, sim * 10.0f));
        for (int s = 0; s < 2; ++s, now += 0.025)
            motion.Step(Step, now);
    }
    // The stream pauses for 0.6 s while the clock runs on.
    for (int s = 0; s < 30; ++s, now += 0.02)
        motion.Step(Step, now);
    // The owner braked hard meanwhile: it is 4 m behind where it would be.
    motion.Apply(At(sim + 0.6f, sim * 10.0f + 2.0f, 0.0f));
    EXPECT_LE(motion.Correction().Magnitude(), 2.0f + 1e-4f);
    EXPECT_GT(motion.Correction().Magnitude(), 1.0f);
    const float before = motion.Correction().Magnitude();
    for (int s = 0; s < 13; ++s, now += 0.02)
        motion.Step(Step, now); // 0.26 s: about one time constant
    EXPECT_LT(motion.Correction().Magnitude(), before * 0.5f);
}

TEST(RemoteCarMotionClock, AClockFarOffItsGoalJumpsThereAndDropsTheCorrection)
{
    RemoteCarMotion motion;
    motion.Apply(At(1.0f, 0));
    motion.Step(Step, 0.0);
    // The owner's time leaps 2 s (a hitch on its side).
    motion.Apply(At(3.0f, 20));
    motion.Step(Step, 0.02);
    // The long gap also grew the span estimate: the lead is at its 0.25 s cap.
    EXPECT_NEAR(motion.Playback(), 3.25, 1e-4);
    EXPECT_EQ(motion.Correction().Magnitude(), 0.0f);
}

TEST(RemoteCarMotionFollow, ABodyMoreThanEightMetresAwayIsPutThere)
{
    RemoteCarMotion motion;
    motion.Apply(At(1.0f, 50));
    const auto far = motion.Follow(Step, 0.0, 0.02f, {0, 0, 0}, {}, {});
    EXPECT_TRUE(far.Snap);
    EXPECT_NEAR(far.Target.Position.z, 50.0f + 10.0f * 0.195f, 1e-3f); // extrapolated by the lead
    const auto near = motion.Follow(Step, 0.02, 0.02f, far.Target.Position, {}, {0, 0, 10});
    EXPECT_FALSE(near.Snap);
    EXPECT_LE((near.Velocity - Vector3{0, 0, 10}).Magnitude(), 150.0f * 0.02f + 1e-4f) << "acceleration capped";
}

TEST(RemoteCarMotionFollow, TheFollowSpeedIsCapped)
{
    RemoteCarMotion motion;
    motion.Apply(At(1.0f, 7.5f, 0));
    motion.Step(Step, 0.0);
    for (int i = 0; i < 50; ++i) {
        const auto command = motion.Follow(Step, 0.02 * i, 0.02f, {0, 0, 0}, {}, {0, 0, 79});
        EXPECT_LE(command.Velocity.Magnitude(), 80.0f + 1e-3f);
    }
}

TEST(RemoteCarMotionClock, AfterTheWarmUpTheClockRunsAtTheOwnersRate)
{
    // The owner plays at time scale 1.35: its game time runs 1.35 times
    // faster than our real time.
    RemoteCarMotion motion;
    double now = 0.0;
    float sim = 0.0f;
    motion.Apply(At(sim, 0));
    motion.Step(Step, now);
    const double start = motion.Playback();
    for (int i = 0; i < 150; ++i) {
        now += 0.02;
        if (i % 2 == 0) {
            sim += 0.054f;
            motion.Apply(At(sim, sim * 10.0f));
        }
        motion.Step(Step, now);
    }
    EXPECT_NEAR((motion.Playback() - start) / 3.0, 1.35, 0.05);
}

} // namespace
} // namespace CodeBase::Online
