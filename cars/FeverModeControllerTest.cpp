/*
 * Tests the fever meter by feeding it drift values step by step and reading back its score, drain,
 * boost and events. Meter builds a meter on its own object and ties its events to a shared log and
 * progress list. Tests clear these after their preparation, so that the checks see just the steps
 * that matter. Expected numbers are worked out from the controller's constants.
 */
#include "cars/FeverModeController.h"

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace CodeBase::Cars::Core {
namespace {

class FeverModeControllerTest : public ::testing::Test {
protected:
    FeverModeController& Meter(bool isPlayer, bool platformBonus = false)
    {
        auto& meter = world.CreateObject("Car")->AddComponent<FeverModeController>();
        // Given before Initialize, which draws a rival's scale; otherwise the draw would come from
        // the component's own generator.
        meter.SetRandom(&random);
        meter.Initialize(isPlayer, platformBonus);
        subscriptions += meter.Started.Subscribe([this] { log.push_back("Started"); });
        subscriptions += meter.FeverStarted.Subscribe([this] { log.push_back("FeverStarted"); });
        subscriptions += meter.FeverStopped.Subscribe([this] { log.push_back("FeverStopped"); });
        subscriptions += meter.FeverProgressChanged.Subscribe([this](float p) { progress.push_back(p); });
        return meter;
    }
    // Fills the meter to `scores` without a fever (from an empty meter).
    static void FillTo(FeverModeController& meter, float scores)
    {
        // Adds the drain of the one step that follows, so the meter ends at the asked value. The
        // sum must stay below 80, or that step starts a fever.
        meter.AddScores(scores + FeverModeController::DefaultResistance);
        meter.UpdateScores(0.0f);
    }

    Engine::World world;
    Engine::Random random{42};
    Engine::SubscriptionBag subscriptions;
    std::vector<std::string> log;
    std::vector<float> progress;
};

TEST_F(FeverModeControllerTest, WithoutDriftTheMeterStaysEmptyAndReportsEveryStep)
{
    // The first step leaves the meter at -0.05. Later steps set it back to 0 and drain it again,
    // and progress is clamped, so it reads 0 throughout.
    FeverModeController& meter = Meter(true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(meter.UpdateScores(0.0f), 0.0f);
    EXPECT_LE(meter.CurrentScores(), 0.0f); // emptied, then drained once more
    EXPECT_EQ(log, std::vector<std::string>(5, "FeverStopped"));
    EXPECT_EQ(progress, std::vector<float>(5, 0.0f));
}

TEST_F(FeverModeControllerTest, AMeterCrossingTheThresholdStartsTheFirstFeverWithItsDrain)
{
    FeverModeController& meter = Meter(true);
    FillTo(meter, 79.9f);
    ASSERT_NEAR(meter.CurrentScores(), 79.9f, 1e-4f);
    log.clear();
    progress.clear();

    // 79.9 + 0.2 passes 80 and starts the fever. Progress is taken before the meter drops to 52,
    // so it reports 1, and the boost covers a tenth of the way to 1.2.
    const float value = meter.UpdateScores(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"Started", "FeverStarted"}));
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0], 1.0f);
    EXPECT_TRUE(meter.IsFever());
    // First fever: drain 0.05 + 0.62 = 0.67, eased once to 0.664.
    EXPECT_NEAR(meter.Resistance(), 0.664f, 1e-5f);
    EXPECT_NEAR(meter.CurrentScores(), 52.0f - 0.664f, 1e-4f);
    EXPECT_NEAR(meter.FeverValue(), 0.12f, 1e-5f);
    EXPECT_NEAR(value, 0.12f, 1e-5f);
}

TEST_F(FeverModeControllerTest, QuickRestartsPinTheDrainAndADriftZoneDoesNotCount)
{
    FeverModeController& meter = Meter(true);
    // Overfilling is the quick way to a fever: the next step cuts the meter to 80 and starts one.
    meter.AddScores(100.0f);
    meter.UpdateScores(0.0f); // first fever, drain 0.67
    EXPECT_EQ(meter.FastFeverCount(), 0);

    meter.StartFever(); // 0.664 + 0.62 > 1: fast
    EXPECT_EQ(meter.FastFeverCount(), 1);
    EXPECT_NEAR(meter.Resistance(), 0.664f + 0.62f, 1e-4f);
    // 1.284 + 0.62 is above 1 again, and the second fast restart in a row replaces the sum with
    // 1.25.
    meter.StartFever(); // fast again: pinned at 1.25
    EXPECT_EQ(meter.FastFeverCount(), 2);
    EXPECT_FLOAT_EQ(meter.Resistance(), 1.25f);
    meter.UpdateScores(0.0f);
    EXPECT_FLOAT_EQ(meter.Resistance(), 1.25f); // no easing at the pin

    // A completed drift zone restarts the fever from a drain of 0.05 + 0.62.
    meter.AddScores(100.0f);
    // AddScores has cleared the count and the drain, so this restart adds up to 0.67 and is not
    // fast.
    meter.UpdateScores(0.0f);
    EXPECT_TRUE(meter.IsFever());
    EXPECT_EQ(meter.FastFeverCount(), 0);
    EXPECT_NEAR(meter.Resistance(), 0.67f + (0.27f - 0.67f) * 0.015f, 1e-5f);
}

TEST_F(FeverModeControllerTest, PlatformBonusTrackDoesNotRestartARunningFever)
{
    FeverModeController& meter = Meter(true, true);
    meter.AddScores(100.0f);
    meter.UpdateScores(0.0f);
    ASSERT_TRUE(meter.IsFever());
    log.clear();
    meter.AddScores(100.0f);
    // Read after AddScores, which put the drain back to 0.05. One step eases it to 0.05 + 0.35 x
    // 0.015 = 0.05525, and the meter loses that from 80 instead of dropping to 52.
    const float drain = meter.Resistance();
    meter.UpdateScores(0.0f);
    EXPECT_TRUE(log.empty());
    const float eased = drain + (0.4f - drain) * 0.015f;
    EXPECT_NEAR(meter.CurrentScores(), 80.0f - eased, 1e-4f);
    // Half the player's boost on these tracks.
    EXPECT_LE(meter.FeverValue(), 0.5f);
}

TEST_F(FeverModeControllerTest, TheFeverEndsWhenTheMeterRunsDry)
{
    FeverModeController& meter = Meter(true);
    meter.AddScores(100.0f);
    int steps = 0;
    // The cap ends the loop even if the fever never does, and the check after it then fails.
    while (steps < 1000) {
        meter.UpdateScores(0.0f);
        ++steps;
        if (!meter.IsFever())
            break;
    }
    EXPECT_FALSE(meter.IsFever());
    // The boost is cut to zero in the same step that ends the fever; it does not fade out.
    EXPECT_EQ(meter.FeverValue(), 0.0f);
    EXPECT_EQ(log.back(), "FeverStopped");
    // 52 points at a drain easing from 0.67 towards 0.27: about 100 steps.
    EXPECT_GT(steps, 70);
    EXPECT_LT(steps, 200);
}

// Rivals run the same meter on the same drift, so their values may differ from the player's by
// their scale alone.
TEST_F(FeverModeControllerTest, RivalsGetAScaledFeverAndRaiseNothing)
{
    FeverModeController& player = Meter(true);
    std::vector<FeverModeController*> rivals;
    for (int i = 0; i < 20; ++i)
        rivals.push_back(&Meter(false));
    log.clear();
    progress.clear();
    float playerValue = 0.0f;
    std::vector<float> rivalValues(rivals.size());
    for (int step = 0; step < 200; ++step) {
        // Outside a fever 0.9 gains 0.85 per step after the drain, so the meter fills after about
        // 95 of the 200 steps and the values compared come from a fever.
        playerValue = player.UpdateScores(0.9f);
        for (std::size_t i = 0; i < rivals.size(); ++i)
            rivalValues[i] = rivals[i]->UpdateScores(0.9f);
    }
    ASSERT_GT(playerValue, 0.0f);
    for (std::size_t i = 0; i < rivals.size(); ++i) {
        EXPECT_GE(rivals[i]->FeverScale(), 0.2625f);
        EXPECT_LE(rivals[i]->FeverScale(), 0.4095f);
        EXPECT_NEAR(rivalValues[i], playerValue * rivals[i]->FeverScale(), 1e-5f);
    }
    // Only the player's meter speaks.
    EXPECT_EQ(progress.size(), 200u);
    // The player's two start events come in pairs; a rival raising either one alone would upset
    // the balance.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Started"), std::count(log.begin(), log.end(), "FeverStarted"));
    EXPECT_EQ(player.FeverScale(), 1.0f);
}

} // namespace
} // namespace CodeBase::Cars::Core
