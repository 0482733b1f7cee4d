// The ad policy: placement names from the strategy group, the strategy's
// choice (remembered, then remote once per run), the reward gates by race
// level and the race-end step's count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/AdStrategyCatalog.h"
#include "core/testing/FakeGameProgress.h"
#include "core/testing/InMemoryProgressService.h"
#include "engine/base/Log.h"
#include "platform/AdService.h"
#include "platform/AdStrategyChoice.h"
#include "platform/IAdProvider.h"
#include "platform/testing/PlatformTesting.h"
#include "sdk/analytics/AnalyticsPlatform.h"

namespace {

using namespace CodeBase::Platform;
using CodeBase::StaticData::AdStrategy;
using CodeBase::StaticData::AdStrategyCatalog;

// A provider whose video is ready until told otherwise and which records the
// placements it was asked to show; the test decides what the player does.
class ScriptedProvider final : public IAdProvider {
public:
    // Completes within the call, so a test need not wait for the provider.
    void Initialize(std::function<void()> onComplete) override
    {
        if (onComplete)
            onComplete();
    }
    bool IsRewardedVideoAvailable() const override { return ready; }
    void ShowRewardedVideo(
        std::string_view placement, std::function<void()> onReward, std::function<void()> onClose) override
    {
        // The callbacks are stored, not run. A second video replaces them, so a test must fire
        // those of the first one before it asks again.
        shown.emplace_back(placement);
        reward = std::move(onReward);
        close = std::move(onClose);
    }
    void RetryStoppedLoads() override { ++retries; }

    bool ready = true;
    std::vector<std::string> shown;
    std::function<void()> reward;
    std::function<void()> close;
    int retries = 0;
};

AdStrategy Strategy(std::string id, int multiplierFrom, int giftFrom)
{
    AdStrategy strategy;
    strategy.Id = std::move(id);
    strategy.MultiplierFromLevel = multiplierFrom;
    strategy.GiftProgressFromLevel = giftFrom;
    return strategy;
}

class AdPolicy : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        catalog.Default = Strategy("default", 1, 1);
        // The empty entry in the middle stands for a missing catalogue entry, which lookups have
        // to step over.
        catalog.Strategies = {Strategy("gentle", 5, 4), std::nullopt, Strategy("early", 1, 1)};
    }
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    // The remote configuration delivers `remote` as "ad_strategy" once the
    // analytics service has started and a frame has passed.
    void RemoteSays(const std::string& remote)
    {
        // Call this before StartAnalytics or StartPolicy, because the platform is built there from
        // these settings.
        analyticsSettings.remoteConfig.overrides["ad_strategy"] = remote;
        analyticsSettings.remoteConfig.fetchDelaySeconds = 0.0;
    }
    void StartAnalytics()
    {
        analytics = std::make_unique<Sdk::Analytics::AnalyticsPlatform>(analyticsSettings);
        analytics->Initialize();
    }
    void Frame()
    {
        // Analytics goes first, then the world runs the routines the strategy choice was given.
        analytics->Update(1.0 / 60.0);
        world.RunFrames(1);
    }
    // A remembered strategy id must be in progress.ads before this call, as the choice is built
    // here.
    void StartPolicy()
    {
        // A test that needs analytics running earlier starts it itself, and that instance is kept.
        if (!analytics)
            StartAnalytics();
        choice = std::make_shared<AdStrategyChoice>(catalog, progress, *analytics, routines);
        auto owned = std::make_unique<ScriptedProvider>();
        // The plain pointer is taken before ownership moves to the service; it is valid as long as
        // the service lives.
        provider = owned.get();
        service = std::make_unique<AdService>(progress, std::move(owned));
        service->BindGameProgress(raceProgress);
        service->Initialize(AdConfiguration{choice}, {});
    }

    // Destruction runs upwards from the end: the service, the choice and analytics go while the
    // world, the catalogue and the progress they were given still exist.
    Engine::World world;
    Testing::WorldRoutines routines{world};
    AdStrategyCatalog catalog;
    CodeBase::Testing::InMemoryProgressService progress;
    CodeBase::Testing::FakeGameProgress raceProgress;
    Sdk::Analytics::AnalyticsSettings analyticsSettings;
    std::unique_ptr<Sdk::Analytics::AnalyticsPlatform> analytics;
    std::shared_ptr<AdStrategyChoice> choice;
    ScriptedProvider* provider = nullptr;
    std::unique_ptr<AdService> service;
};

TEST_F(AdPolicy, AFirstStartShowsVideosUnderTheLegacyGroup)
{
    // Nothing is remembered and no remote value is set, so the default strategy applies and its
    // group name is "legacy", not its own id "default".
    StartPolicy();
    service->ShowRewardedVideo("Shop_Money", {});
    EXPECT_EQ(provider->shown, (std::vector<std::string>{"legacy_Shop_Money"}));
    EXPECT_EQ(analytics->CustomDimension01(), "legacy");
}

TEST_F(AdPolicy, PlacementNamesAreTheGroupThenThePlace)
{
    progress.ads.StrategyId = "early";
    StartPolicy();
    // Underscores inside the place pass through unchanged: "Shop_Money" becomes
    // "early_Shop_Money".
    for (const char* place : {"Shop_Money", "Shop_Special_Skin", "Unlock_Location", "Unlock_Skin",
             "Skin_Progression", "Skip_Level", "End_Level_Winnings"})
        EXPECT_EQ(service->PlacementOf(place), std::string("early_") + place);
}

TEST_F(AdPolicy, TheRememberedStrategyHoldsUntilRemoteConfigurationIsReadOncePerRun)
{
    progress.ads.StrategyId = "gentle";
    RemoteSays("early");
    StartPolicy();
    // The remote value has not arrived yet, so the remembered one answers.
    EXPECT_EQ(choice->Group(), "gentle");
    int changes = 0;
    // The returned subscription is held in a local so that the counter keeps listening to the end
    // of the test.
    auto changed = choice->Changed.Subscribe([&] { ++changes; });

    Frame(); // the values arrive; the update is posted to the main thread
    Frame(); // and picked up there
    EXPECT_EQ(choice->Group(), "early");
    EXPECT_EQ(progress.ads.StrategyId, "early");
    EXPECT_EQ(analytics->CustomDimension01(), "early");
    EXPECT_EQ(changes, 1);

    // A second remote value comes after the first was used. The frames and the race end, which
    // asks the choice to refresh, both give it a chance to be taken up, and neither may do so.
    analytics->RemoteConfiguration().PostFromAnyThread({{"ad_strategy", "gentle"}});
    Frame();
    Frame();
    service->ShowRaceEndInterstitial({});
    EXPECT_EQ(choice->Group(), "early"); // read once per run
    EXPECT_EQ(changes, 1);
}

TEST_F(AdPolicy, AnUnknownRemoteIdFallsBackToTheDefaultUnderLegacyAndIsStillRemembered)
{
    progress.ads.StrategyId = "early";
    RemoteSays("no-such-strategy");
    StartPolicy();
    Frame();
    Frame();
    EXPECT_EQ(choice->Group(), "legacy");
    // Comparing addresses shows that Current returns the catalogue's own default entry and not a
    // copy.
    EXPECT_EQ(&choice->Current(), &catalog.Default);
    // The id is saved as it was received, though the group in use is "legacy".
    EXPECT_EQ(progress.ads.StrategyId, "no-such-strategy");
}

TEST_F(AdPolicy, AMissingCatalogueEntryIsSkipped)
{
    EXPECT_EQ(catalog.StrategyFor("early")->Id, "early");
    // Three entries with one empty leave two groups, in catalogue order, and "legacy" follows
    // them.
    EXPECT_EQ(catalog.Groups(), (std::vector<std::string>{"gentle", "early", "legacy"}));
}

TEST_F(AdPolicy, AnUpdateAnnouncedOnAnotherThreadIsHandledOnTheMainThread)
{
    RemoteSays("gentle");
    StartAnalytics();
    // Waiting here makes the next update certain to find the fetched values.
    analytics->RemoteConfiguration().WaitUntilFetched();
    analytics->Update(1.0 / 60.0); // ready, and announced before the choice exists
    StartPolicy();
    std::thread::id refreshedOn;
    auto changed = choice->Changed.Subscribe([&] { refreshedOn = std::this_thread::get_id(); });
    // The join ensures the call has finished before the group is checked, so an unchanged group
    // means the work was put off, not that the thread was slow.
    std::thread([this] { choice->OnRemoteConfigsUpdated(); }).join();
    EXPECT_EQ(choice->Group(), "legacy"); // nothing happened on the other thread
    world.RunFrames(1);
    EXPECT_EQ(choice->Group(), "gentle");
    EXPECT_EQ(refreshedOn, std::this_thread::get_id());
}

TEST_F(AdPolicy, RewardGatesFollowTheRaceLevel)
{
    progress.ads.StrategyId = "gentle"; // doubled coins from 5, gift progress from 4
    StartPolicy();
    struct Case {
        int level;
        bool multiplier;
        bool gift;
    };
    // The levels lie on both sides of the two thresholds: 4 opens the gift but not the multiplier,
    // and 5 opens both.
    for (const Case c : {Case{1, false, false}, Case{4, false, true}, Case{5, true, true}, Case{30, true, true}}) {
        raceProgress.level = c.level;
        EXPECT_EQ(service->IsMultiplierOffered(), c.multiplier) << c.level;
        EXPECT_EQ(service->IsGiftProgressOffered(), c.gift) << c.level;
    }
}

TEST_F(AdPolicy, TheDefaultStrategyOffersBothVideosFromTheFirstLevel)
{
    StartPolicy();
    // The default thresholds are 1, and a level equal to the threshold passes.
    raceProgress.level = 1;
    EXPECT_TRUE(service->IsMultiplierOffered());
    EXPECT_TRUE(service->IsGiftProgressOffered());
}

TEST_F(AdPolicy, RacesAreCountedUntilARaceWithAVideo)
{
    StartPolicy();
    // An empty callback is allowed at the race end.
    for (int i = 0; i < 3; ++i)
        service->ShowRaceEndInterstitial({});
    EXPECT_EQ(progress.ads.RacesSinceAd, 3);

    int rewards = 0;
    service->ShowRewardedVideo("Skip_Level", [&] { ++rewards; });
    // Closing alone marks the race as watched but pays nothing, so of the two videos only the
    // second adds a reward.
    provider->close(); // closed before the reward
    service->ShowRewardedVideo("Skip_Level", [&] { ++rewards; });
    provider->reward();
    provider->close();
    bool called = false;
    service->ShowRaceEndInterstitial([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(rewards, 1);
    // The fourth race takes the count from 3 to 4, and the registered video then sets it back to
    // 0.
    EXPECT_EQ(progress.ads.RacesSinceAd, 0);
    // Three race ends without a video and one with a video make four.
    EXPECT_EQ(provider->retries, 4); // every race end lets a stopped unit try again
}

TEST_F(AdPolicy, NoVideoReadyShowsNothingAndNeverRewards)
{
    StartPolicy();
    provider->ready = false;
    bool rewarded = false;
    // The request stops at the service: the provider records no placement and receives no callback
    // to run later.
    service->ShowRewardedVideo("Skip_Level", [&] { rewarded = true; });
    EXPECT_TRUE(provider->shown.empty());
    EXPECT_FALSE(rewarded);
}

} // namespace
