// The finish slow motion bends the time scale on real time and always hands
// the gameplay time back exactly, however it ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "race/FxController.h"

namespace {

// Frame counts below are read against this step: 30 frames are half a second and 60 frames one
// second.
constexpr double Frame = 1.0 / 60.0;

// One way for a slow motion to stop. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct Ending {
    std::string name;
    std::function<void(Engine::World&, FxController&)> end;
};

class SlowMotionEnding : public ::testing::TestWithParam<Ending> { };

TEST_P(SlowMotionEnding, LeavesTheGameplayTimeScaleAndStepExactly)
{
    Engine::World world;
    // Both values are set by hand first, so the last two checks compare with a known start and not
    // with the world's own defaults.
    world.GetTime().timeScale = FxController::GameplayTimeScale;
    world.GetTime().fixedDeltaTime = FxController::GameplayFixedStep;
    Engine::Object* object = world.CreateObject("Managers");
    auto& fx = object->AddComponent<FxController>();
    // A curve that ends off the gameplay speed shows the hand-back is exact.
    fx.FinishCurve = Engine::AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 0.77f);
    fx.FinishSlowMotion();
    for (int i = 0; i < 30; ++i)
        world.Frame(Frame);
    // Without a running slow motion the ending below would have nothing to end, so the test stops
    // here.
    ASSERT_TRUE(fx.IsSlowMotionRunning());
    const float scale = world.GetTime().timeScale;
    EXPECT_LT(scale, FxController::GameplayTimeScale);
    // During the slow motion the physics step shrinks with the scale: at a scale of 0.5 it is half
    // the gameplay step.
    EXPECT_FLOAT_EQ(world.GetTime().fixedDeltaTime, scale * FxController::GameplayFixedStep);

    GetParam().end(world, fx);
    // Compared bit for bit, with literals. The slow-motion formula would give 1.35 x 0.02 = 0.027
    // for the step, so 0.02 has to be put back as its own value.
    EXPECT_EQ(world.GetTime().timeScale, 1.35f);
    EXPECT_EQ(world.GetTime().fixedDeltaTime, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Endings, SlowMotionEnding,
    ::testing::Values(
        Ending{"RunsOut",
            [](Engine::World& world, FxController& fx) {
                // 2.5 s of real time, whatever the game time did meanwhile.
                for (int i = 0; i < 160; ++i)
                    world.Frame(Frame);
                // 160 frames are about 2.67 s, a little more than the 2.5 s needed.
                EXPECT_FALSE(fx.IsSlowMotionRunning());
            }},
        Ending{"StoppedByTheNextRace", [](Engine::World&, FxController& fx) { fx.StopSlowMotion(); }},
        Ending{"Disabled", [](Engine::World&, FxController& fx) { fx.SetEnabled(false); }},
        Ending{"Destroyed",
            [](Engine::World& world, FxController& fx) {
                world.Destroy(fx.GetObject());
                world.Frame(Frame);
            }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

TEST(FxController, StoppingWithoutASlowMotionLeavesTheTimeAlone)
{
    Engine::World world;
    // Any value other than the gameplay scale works here: a stop or a destroy that wrote the time
    // without a slow motion running would replace it.
    world.GetTime().timeScale = 0.5f; // a screen's own pause, say
    auto& fx = world.CreateObject("Managers")->AddComponent<FxController>();
    fx.StopSlowMotion();
    world.Destroy(fx.GetObject());
    world.Frame(Frame);
    EXPECT_EQ(world.GetTime().timeScale, 0.5f);
}

} // namespace

namespace {

TEST(FxController, EachCoinBurstsItsSparksWhereItWasCollected)
{
    Engine::World world;
    auto& fx = world.CreateObject("Managers")->AddComponent<FxController>();
    fx.CollectCoin({10.0f, 1.0f, 0.0f});
    world.Frame(Frame);
    const int first = fx.CoinSparkle().ParticleCount();
    EXPECT_GT(first, 0);
    // A second coin at once still bursts, far from the first.
    fx.CollectCoin({-10.0f, 1.0f, 0.0f});
    world.Frame(Frame);
    int nearSecond = 0;
    // The bursts are 20 units apart on x. A spark counts for the second coin only left of -5,
    // which is 15 units away from the first coin.
    for (const auto& spark : fx.CoinSparkle().Particles())
        nearSecond += spark.position.x < -5.0f ? 1 : 0;
    EXPECT_GT(nearSecond, 0);
    EXPECT_GT(fx.CoinSparkle().ParticleCount(), nearSecond) << "the first burst's sparks stay where they were";
    for (int i = 0; i < 60; ++i)
        world.Frame(Frame);
    EXPECT_EQ(fx.CoinSparkle().ParticleCount(), 0) << "gone within a second";
}

} // namespace
