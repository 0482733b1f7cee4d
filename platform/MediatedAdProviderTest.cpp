// The rewarded unit over the ad-mediation stand-in: availability, the show's
// callbacks, and the bounded reload back-off in scaled game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AdUnits.h"
#include "engine/base/Log.h"
#include "platform/MediatedAdProvider.h"
#include "platform/MediatedRewardedVideo.h"
#include "platform/RewardedVideoAd.h"
#include "platform/testing/PlatformTesting.h"
#include "sdk/ads/AdMediation.h"

namespace {

using namespace CodeBase::Platform;

constexpr const char* Unit = "unit-rv";

// Each test gets its own world, log and mediation service, with a provider that is built but not
// yet initialized, so a test can change the settings before the first load.
class RewardedUnit : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        // Immediate start and zero latency leave the back-off as the only long wait, and a show
        // lasts half a second.
        mediation.Settings().initImmediate = true;
        mediation.Settings().loadLatencySeconds = 0.0;
        mediation.Settings().showSeconds = 0.5;
        mediation.Initialize("key");
        availability = provider.RewardedVideoAvailabilityChanged.Subscribe(
            [this](bool available) { heard.push_back(available); });
    }
    // The log level is static and outlives the fixture, so it is put back for later tests.
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    // Frames of the world; the mediation service is pumped with unscaled time
    // as the game's platform does.
    void Run(double seconds)
    {
        // Converts seconds to frames at 60 per second; the added 0.5 rounds to the nearest frame,
        // so 0.85 s gives 51 frames.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The world steps first, so the delta handed to the service belongs to the frame just
            // run.
            world.RunFrames(1);
            mediation.Update(world.GetTime().unscaledDeltaTime);
        }
    }
    std::vector<std::string> ReloadLines() const
    {
        std::vector<std::string> out;
        for (const std::string& line : log.lines)
            if (line.find("Attempt to load RV") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // Counts load requests by the exact text of the recorded call, whether they filled or failed.
    long Loads() const
    {
        const auto& calls = mediation.Calls();
        return std::count(calls.begin(), calls.end(), std::string("LoadRewardedAd(") + Unit + ")");
    }

    // Declaration order matters: the provider refers to the log, routines and mediation above it
    // and is destroyed before them. The subscription comes last, so it ends before the vector its
    // handler fills is gone.
    Engine::World world;
    Testing::WorldRoutines routines{world};
    Testing::RecordingLog log;
    Sdk::Ads::AdMediation mediation;
    CodeBase::StaticData::AdUnits units{"", "", Unit};
    MediatedAdProvider provider{log, units, routines, mediation};
    std::vector<bool> heard;
    Engine::Subscription availability;
};

TEST_F(RewardedUnit, FourFailedLoadsRetryAfterTwoFourAndEightSecondsThenStop)
{
    // With a fill rate of zero every load fails.
    mediation.Settings().fillRate = 0.0;
    provider.Initialize({});
    // The waits add up to 2 + 4 + 8 = 14 s, so 60 s would also reveal a retry that should not
    // happen.
    Run(60.0);
    EXPECT_EQ(ReloadLines(), (std::vector<std::string>{"unit-rv: Attempt to load RV 1. Delay - 2",
                                 "unit-rv: Attempt to load RV 2. Delay - 4", "unit-rv: Attempt to load RV 3. Delay - 8"}));
    // The first load and three retries.
    EXPECT_EQ(Loads(), 4);
    EXPECT_TRUE(provider.RewardedUnit()->IsStopped());
    EXPECT_FALSE(provider.IsRewardedVideoAvailable());
}

TEST_F(RewardedUnit, TheBackOffWaitsInScaledGameTime)
{
    mediation.Settings().fillRate = 0.0;
    // At double speed the 2 s wait passes in 1 s of real time.
    world.GetTime().timeScale = 2.0f;
    provider.Initialize({});
    Run(0.1); // the first failure arrives; its reload waits 2 s of game time
    EXPECT_EQ(Loads(), 1);
    Run(0.85); // the reload falls due 1 s of real time after the failure
    EXPECT_EQ(Loads(), 1);
    // So far 0.1 + 0.85 = 0.95 s have passed, just short of the reload; this run reaches 1.05 s.
    Run(0.1);
    EXPECT_EQ(Loads(), 2);
}

TEST_F(RewardedUnit, ASuccessfulLoadResetsTheCountSoALaterFailureWaitsTwoSeconds)
{
    mediation.Settings().fillRate = 0.0;
    provider.Initialize({});
    // The failures come at about 0, 2 and 6 s, so the next attempt is due at about 14 s, inside
    // the 16 s that both runs cover.
    Run(7.0); // three failures, retried after 2, 4 and then 8 s
    mediation.Settings().fillRate = 1.0;
    Run(9.0); // the third attempt, 8 s later, fills
    ASSERT_TRUE(provider.IsRewardedVideoAvailable());
    EXPECT_EQ(provider.RewardedUnit()->RetryAttempts(), 0);

    mediation.Settings().fillRate = 0.0;
    // Cleared so that the first reload line found below belongs to the failure after the reset.
    log.lines.clear();
    // Closing the video triggers a reload, which now fails; the count must start again at attempt
    // 1 with 2 s.
    provider.ShowRewardedVideo("legacy_Shop_Money", {}, {});
    Run(3.0);
    ASSERT_FALSE(ReloadLines().empty());
    EXPECT_EQ(ReloadLines().front(), "unit-rv: Attempt to load RV 1. Delay - 2");
}

TEST_F(RewardedUnit, AStoppedUnitTriesAgainWhenTheNextRaceEnds)
{
    mediation.Settings().fillRate = 0.0;
    provider.Initialize({});
    Run(60.0);
    ASSERT_TRUE(provider.RewardedUnit()->IsStopped());
    mediation.Settings().fillRate = 1.0; // the network is back

    // The retry needs no back-off, so a few frames are enough for the ad to arrive.
    provider.RetryStoppedLoads();
    Run(0.1);
    EXPECT_TRUE(provider.IsRewardedVideoAvailable());
    EXPECT_FALSE(provider.RewardedUnit()->IsStopped());
    EXPECT_EQ(heard.back(), true);
}

TEST_F(RewardedUnit, RetryingAUnitThatHasNotStoppedLoadsNothingMore)
{
    provider.Initialize({});
    Run(0.1);
    // The unit has filled and is not stopped, so the number of requests must stay as it is.
    const long loads = Loads();
    provider.RetryStoppedLoads();
    EXPECT_EQ(Loads(), loads);
}

TEST_F(RewardedUnit, ACompletedVideoRewardsAndClosesOnceAndTheUnitReloads)
{
    provider.Initialize({});
    Run(0.1);
    ASSERT_TRUE(provider.IsRewardedVideoAvailable());
    std::vector<std::string> calls;
    provider.ShowRewardedVideo(
        "legacy_Skip_Level", [&] { calls.push_back("reward"); }, [&] { calls.push_back("close"); });
    // True came from the load and false from the show itself, before another frame has run.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    // One second covers the half-second video and the reload after it.
    Run(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"reward", "close"}));
    EXPECT_TRUE(provider.IsRewardedVideoAvailable());
    EXPECT_EQ(heard.back(), true);
    EXPECT_NE(std::find(mediation.Calls().begin(), mediation.Calls().end(),
                  std::string("ShowRewardedAd(unit-rv, legacy_Skip_Level)")),
        mediation.Calls().end());
}

TEST_F(RewardedUnit, ARewardThatArrivesAfterTheCloseStillPaysOnce)
{
    provider.Initialize({});
    Run(0.1);
    std::vector<std::string> calls;
    provider.ShowRewardedVideo("p", [&] { calls.push_back("reward"); }, [&] { calls.push_back("close"); });
    // The notifications are raised by hand, with no frame run in between, to put the close before
    // the reward. The second reward finds the stored callback already used.
    const Sdk::Ads::AdInfo ad{Unit, "p", "Local", 0.0};
    mediation.RewardedHidden.Invoke(ad);
    mediation.RewardedReceivedReward.Invoke(Sdk::Ads::Reward{}, ad);
    mediation.RewardedReceivedReward.Invoke(Sdk::Ads::Reward{}, ad);
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "reward"}));
}

TEST_F(RewardedUnit, AVideoThatFailsToDisplayClosesAndNeverRewards)
{
    provider.Initialize({});
    Run(0.1);
    mediation.Settings().displayFails = true;
    int rewards = 0;
    int closes = 0;
    provider.ShowRewardedVideo("p", [&] { ++rewards; }, [&] { ++closes; });
    Run(1.0);
    // A late reward after the failed display must find no callback left to call.
    mediation.RewardedReceivedReward.Invoke(Sdk::Ads::Reward{}, Sdk::Ads::AdInfo{Unit, "p", "Local", 0.0});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedUnit, ShowingWithNothingLoadedClosesAtOnceWithoutReward)
{
    // The load needs 5 s and no frame is run, so nothing can be ready when the show is requested.
    mediation.Settings().loadLatencySeconds = 5.0;
    provider.Initialize({});
    int rewards = 0;
    int closes = 0;
    provider.ShowRewardedVideo("p", [&] { ++rewards; }, [&] { ++closes; });
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedUnit, WithoutAUnitIdNoVideoIsEverAvailable)
{
    // The fixture's provider holds its own copy of the units, so this affects only the one built
    // next.
    units.RewardedVideoId.clear();
    MediatedAdProvider empty(log, units, routines, mediation);
    bool completed = false;
    empty.Initialize([&] { completed = true; });
    Run(1.0);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(empty.IsRewardedVideoAvailable());
    EXPECT_EQ(empty.RewardedUnit(), nullptr);
}

TEST(RewardedVideoAdTest, AUnitNeedsAnId)
{
    Engine::World world;
    Testing::WorldRoutines routines{world};
    Testing::RecordingLog log;
    Sdk::Ads::AdMediation mediation;
    // The block only constructs the unit, so the exception has to come from construction, not from
    // a load or show.
    EXPECT_THROW(
        { CodeBase::Platform::MediatedRewardedVideo unit("", log, routines, mediation); }, std::invalid_argument);
}

} // namespace
