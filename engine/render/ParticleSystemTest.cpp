/*
 * Checks particle counts and play state by advancing a system in fixed steps, without a render
 * backend. Most tests call Simulate through the fixture's Run, so their timing does not depend on
 * the frame loop; the lifecycle test instead runs a World's frames to cover Start and Update.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

class Particles : public ::testing::Test {
protected:
    Particles()
        : system(world.CreateObject("Smoke")->AddComponent<ParticleSystem>())
    {
        // A quiet baseline: nothing plays or emits until a test asks, and a 10 s lifetime outlasts
        // the runs that keep it, so counts equal what was emitted.
        system.main.playOnAwake = false;
        system.main.startLifetime = {10.0f, 10.0f};
        system.emission.rateOverTime = 0.0f;
    }
    void Run(float seconds, float step = 0.1f)
    {
        // The small tolerance keeps rounding in the summed t from adding a step: 1 s at 0.1 is ten
        // steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            system.Simulate(step);
    }
    World world;
    ParticleSystem& system;
};

TEST_F(Particles, EmitsAtItsRateAndInBursts)
{
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        float seconds;
        int expected;
    };
    // The repeated burst fires at 0.2 and 0.5 s, 5 particles each time. The last case adds 10 from
    // the rate to 7 from a burst due in the first step.
    const Case cases[] = {
        {"50 per second for 1 s", 50.0f, {}, 1.0f, 50},
        {"rate 0 emits nothing", 0.0f, {}, 1.0f, 0},
        {"one burst", 0.0f, {{0.5f, 20, 1, 0.1f}}, 1.0f, 20},
        {"a burst repeated twice", 0.0f, {{0.2f, 5, 2, 0.3f}}, 1.0f, 10},
        {"a burst not reached yet", 0.0f, {{0.8f, 5, 1, 0.1f}}, 0.5f, 0},
        {"rate and burst together", 10.0f, {{0.0f, 7, 1, 0.1f}}, 1.0f, 17},
    };
    for (const Case& c : cases) {
        // Particles from the previous case would still be alive, and without Stop the next Play
        // would return early and keep the old burst counters.
        system.Clear();
        system.Stop();
        system.emission.rateOverTime = c.rate;
        system.emission.bursts = c.bursts;
        system.Play();
        Run(c.seconds);
        EXPECT_EQ(system.ParticleCount(), c.expected) << c.name;
    }
}

// Smoke and fire set the emission rate to 0 when idle: the system keeps
// playing and picks up again when the rate rises.
TEST_F(Particles, ZeroRateKeepsPlaying)
{
    system.Play();
    system.emission.rateOverTime = 0.0f;
    Run(1.0f);
    EXPECT_TRUE(system.IsPlaying());
    system.emission.rateOverTime = 90.0f;
    Run(1.0f);
    // Ten steps of 9 particles; the idle second left no debt to pay off.
    EXPECT_EQ(system.ParticleCount(), 90);
}

TEST_F(Particles, StoppingLetsLiveParticlesFinishUnlessCleared)
{
    system.main.startLifetime = {0.5f, 0.5f};
    system.emission.rateOverTime = 100.0f;
    system.Play();
    // Three steps of 10 particles, all younger than their 0.5 s lifetime.
    Run(0.3f);
    const int live = system.ParticleCount();
    ASSERT_GT(live, 0);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    Run(0.1f);
    EXPECT_GT(system.ParticleCount(), 0) << "particles fade out after Stop";
    EXPECT_LT(system.ParticleCount(), live + 1) << "and none are added";
    Run(0.5f);
    EXPECT_EQ(system.ParticleCount(), 0);

    system.Play();
    Run(0.3f);
    system.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(Particles, StartValuesAndLimitsShapeNewParticles)
{
    system.main.startLifetime = {2.0f, 2.0f};
    system.main.startLifetimeMultiplier = 0.25f;
    system.main.startSize = {0.2f, 0.4f};
    system.main.startSizeMultiplier = 2.0f;
    system.main.maxParticles = 30;
    // Emit works without Play, and the cap cuts the 100 requested to 30.
    system.Emit(100);
    ASSERT_EQ(system.ParticleCount(), 30);
    for (const auto& p : system.Particles()) {
        EXPECT_FLOAT_EQ(p.lifetime, 0.5f);
        EXPECT_GE(p.size, 0.4f);
        EXPECT_LE(p.size, 0.8f);
        EXPECT_LE(p.position.Magnitude(), system.shape.radius + 1e-4f);
    }
    Run(0.6f);
    EXPECT_EQ(system.ParticleCount(), 0) << "a lifetime multiplier of 0.25 ends them after 0.5 s";
}

TEST_F(Particles, NonLoopingSystemEndsAfterItsDurationAndParticles)
{
    system.main.loop = false;
    system.main.duration = 1.0f;
    system.main.startLifetime = {0.5f, 0.5f};
    system.emission.rateOverTime = 20.0f;
    system.Play();
    // Emission ends at about 1 s, but the last particles live until about 1.5 s. So at 1.2 s the
    // system plays without emitting, and by 1.7 s it has ended.
    Run(1.2f);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FALSE(system.IsEmitting());
    Run(0.5f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST(ParticleSystemLifecycle, PlaysOnAwakeUnlessToldOtherwiseFirst)
{
    World world;
    auto& automatic = world.CreateObject("a")->AddComponent<ParticleSystem>();
    auto& stopped = world.CreateObject("b")->AddComponent<ParticleSystem>();
    stopped.Stop(); // before its first frame: wins over play-on-awake
    world.RunFrames(1);
    EXPECT_TRUE(automatic.IsPlaying());
    EXPECT_FALSE(stopped.IsPlaying());
    // At the default 10 particles per second, passing five takes more than half a second of
    // simulated time.
    world.RunFrames(59);
    EXPECT_GT(automatic.ParticleCount(), 5) << "advanced by the frame loop";
}

} // namespace
