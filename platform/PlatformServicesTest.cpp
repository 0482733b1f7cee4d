// The small platform services: progression events, the store review prompt
// and the leaderboard reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/testing/FakeStaticDataService.h"
#include "core/testing/InMemoryProgressService.h"
#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/AnalyticsService.h"
#include "platform/InAppReviewService.h"
#include "platform/OnlineAnalytics.h"
#include "platform/SocialPlatformService.h"
#include "platform/StoreReviewProvider.h"
#include "platform/testing/PlatformTesting.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsPlatform.h"
#include "sdk/gameservices/GameServicesPlatform.h"
#include "sdk/review/ReviewManager.h"

namespace {

using namespace CodeBase::Platform;
using CodeBase::Data::LocationType;

// Sets the shared log threshold to Warning before each test and to Info after it, whatever the
// level was before. A derived fixture with its own SetUp has to call this one, as ReviewPrompt and
// Leaderboards do, or the threshold stays at Info.
class Quiet : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning); }
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }
};

using ProgressionEvents = Quiet;

TEST_F(ProgressionEvents, AreLabelledWithTheLocationAndItsLevel)
{
    // The expected ids are spelled out because the label is not the enumerator's name: SkyCity is
    // reported as "City", while Port keeps its own name.
    struct Case {
        LocationType location;
        int level;
        const char* start;
        const char* complete;
    };
    for (const Case c : {Case{LocationType::Port, 7, "Start:Port", "Complete:Port"},
             Case{LocationType::SkyCity, 12, "Start:City", "Complete:City"}}) {
        // Progress, analytics and mediation are built anew in each pass, so the count of three
        // events below starts from nothing for both locations.
        CodeBase::Testing::InMemoryProgressService progress;
        progress.progress.Location = CodeBase::Data::LocationProgress::Create(c.level);
        progress.progress.Location.UnlockLocation(c.location, c.level);
        progress.progress.Location.SetCurrent(c.location);
        Sdk::Analytics::AnalyticsPlatform analytics;
        Sdk::Ads::AdMediation mediation;
        AnalyticsService service(progress, analytics, mediation);
        service.Initialize();
        service.LevelStarted();
        bool called = false;
        service.NotifyLevelCompleted([&] { called = true; });
        service.NotifyLevelFailed({});
        ASSERT_EQ(analytics.Events().size(), 3u);
        EXPECT_EQ(analytics.Events()[0].id, c.start);
        EXPECT_EQ(analytics.Events()[1].id, c.complete);
        // The failure id follows the same label rule, giving "Fail:Port" in the first pass and
        // "Fail:City" in the second.
        EXPECT_EQ(analytics.Events()[2].id, std::string("Fail:") + (c.location == LocationType::Port ? "Port" : "City"));
        // Start, completion and failure all carry the current location's level as their value: 7
        // for the port, 12 for the city.
        for (const auto& event : analytics.Events())
            EXPECT_EQ(event.value, c.level);
        EXPECT_TRUE(called);
    }
}

TEST_F(ProgressionEvents, OnlineDesignEventsGoOutInOrder)
{
    Sdk::Analytics::AnalyticsPlatform analytics;
    analytics.Initialize();
    OnlineAnalytics online(analytics);
    // One call sends two events, the first argument going out as the start value 3 and the second
    // as the bot count 1. That is why two calls leave three events in the log.
    online.RaceStarted(3, 1);
    online.Failed("refused:no_account");
    ASSERT_EQ(analytics.Events().size(), 3u);
    EXPECT_EQ(analytics.Events()[0].id, "online:race:start");
    EXPECT_EQ(analytics.Events()[0].value, 3.0);
    EXPECT_EQ(analytics.Events()[1].id, "online:race:bots");
    EXPECT_EQ(analytics.Events()[1].value, 1.0);
    // The error text is appended whole, including its own colon, so "refused:no_account" ends up
    // as the last two parts of the id.
    EXPECT_EQ(analytics.Events()[2].id, "online:error:refused:no_account");
}

// The review card at levels 3 and 20: prepared when the race is set up,
// shown after the win, "Reviewed" written once after the last one.
class ReviewPrompt : public Quiet {
protected:
    void SetUp() override
    {
        // This override hides the base SetUp, so the log threshold is raised only if it is called
        // here.
        Quiet::SetUp();
        review.Settings().request.immediate = true;
        review.Settings().launch.immediate = true;
    }
    // Kept apart from SetUp so that a test can first change the review settings or store a
    // preference, and have it in place when Initialize runs.
    void Build()
    {
        provider = std::make_unique<StoreReviewProvider>(review);
        service = std::make_unique<InAppReviewService>(progress, *provider, preferences);
        service->Initialize();
    }
    // One campaign race at `level`: set up, then won or lost.
    void Race(int level, bool won)
    {
        progress.progress.LevelId = level;
        // The card is prepared before the outcome is known, which is how a lost race can leave one
        // ready for the next attempt.
        if (service->IsLevelToShow())
            service->LoadPopup();
        if (service->MetCondition(won))
            service->TryShowPopup();
        if (won)
            progress.progress.LevelId = level + 1; // the win is applied before the card is handled
        // Updates the manager with no time passing, after the level has moved on. Whatever a
        // launch that is not immediate still has pending is therefore handled with LevelId at 21
        // after a win at 20, not at 20.
        review.Update(0.0);
    }

    Sdk::Review::ReviewManager review;
    CodeBase::Testing::InMemoryProgressService progress;
    Engine::MemoryPreferenceStore preferences;
    // The service is built on a reference to the provider, so the provider is declared first and
    // destroyed last.
    std::unique_ptr<StoreReviewProvider> provider;
    std::unique_ptr<InAppReviewService> service;
};

TEST_F(ReviewPrompt, IsShownAfterTheWinsAtLevelsThreeAndTwentyAndStoredOnceAfterTheLast)
{
    review.Settings().launch.immediate = false;
    Build();
    // The loop runs on to 25, so a third card at any of the levels after 20 would break the count
    // of two.
    for (int level = 1; level <= 25; ++level)
        Race(level, true);
    EXPECT_EQ(review.CardsShown(), 2);
    EXPECT_EQ(preferences.GetInt(InAppReviewService::ReviewStatusKey), 1);
    EXPECT_GE(preferences.FlushCount(), 1);
}

TEST_F(ReviewPrompt, TheFirstPromptLeavesReviewedUnwritten)
{
    review.Settings().launch.immediate = false;
    Build();
    // Stops after level 5, past the first prompt but well before the one at 20, so one card is
    // shown and the status still reads 0.
    for (int level = 1; level <= 5; ++level)
        Race(level, true);
    EXPECT_EQ(review.CardsShown(), 1);
    EXPECT_EQ(preferences.GetInt(InAppReviewService::ReviewStatusKey), 0);
}

TEST_F(ReviewPrompt, ALossKeepsThePreparedCardForTheNextAttempt)
{
    Build();
    // The lost race at level 3 prepares a card but does not show it. The second attempt at the
    // same level must then show one card in total, not one for each attempt.
    Race(3, false);
    EXPECT_EQ(review.CardsShown(), 0);
    EXPECT_TRUE(provider->IsPromptReady());
    Race(3, true);
    review.Update(0.0);
    EXPECT_EQ(review.CardsShown(), 1);
}

TEST_F(ReviewPrompt, OnceReviewedNoCardIsEverPrepared)
{
    // Stored before Build, so the service starts up with the review already done.
    preferences.SetInt(InAppReviewService::ReviewStatusKey, 1);
    Build();
    Race(3, true);
    Race(20, true);
    // An empty call log is stricter than no card shown: not even a request for one may reach the
    // manager at levels 3 and 20.
    EXPECT_TRUE(review.Calls().empty());
}

class Leaderboards : public Quiet {
protected:
    void SetUp() override
    {
        Quiet::SetUp();
        auto& keys = staticData.Social.PrimaryLeaderboards;
        // The ids are given by position, with tricks before elims. The reports go out with elims
        // before tricks, so the expected list follows the service's order and not this one.
        keys = {"lb.scores", "lb.wins", "lb.tricks", "lb.elims", "lb.falls", "lb.rich"};
        auto& p = progress.progress;
        // Each figure is different, so a value sent to the wrong leaderboard shows up in the
        // comparison.
        p.BestScores = 4820;
        p.Stats.Wins = 12;
        p.Stats.Eliminations = 7;
        p.Stats.Tricks = 31;
        p.Stats.WaterFalls = 2;
        p.Money.Coins = 950;
        platform.Settings().automaticSignIn.immediate = true;
        platform.Settings().manualSignIn.immediate = true;
    }
    // Keeps only the calls that begin with "ReportScore", in the order they were made. Searching
    // backwards from position 0 can match only at the very start, so this is a prefix test.
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> out;
        for (const std::string& call : platform.Calls())
            if (call.rfind("ReportScore", 0) == 0)
                out.push_back(call);
        return out;
    }

    CodeBase::Testing::FakeStaticDataService staticData;
    CodeBase::Testing::InMemoryProgressService progress;
    Engine::MemoryPreferenceStore preferences;
    // Built from the preferences above, so it has to stay declared after them.
    Sdk::GameServices::GameServicesPlatform platform{preferences};
};

TEST_F(Leaderboards, SixReportsGoOutInOrderAfterEveryRaceOnceSignedIn)
{
    SocialPlatformService service(progress, staticData, platform);
    service.Initialize();
    service.Authenticate();
    service.ReportPlayerStats();
    // Comparing whole vectors checks the number, the order and the text of the reports at once.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"ReportScore(lb.scores, 4820)", "ReportScore(lb.wins, 12)",
                             "ReportScore(lb.elims, 7)", "ReportScore(lb.tricks, 31)", "ReportScore(lb.falls, 2)",
                             "ReportScore(lb.rich, 950)"}));
}

TEST_F(Leaderboards, NotSignedInReportsNothingAndTheButtonSignsInByHand)
{
    // Only the automatic sign-in is cancelled; the manual one keeps its settings, so the button
    // below can still succeed.
    platform.Settings().automaticSignIn.status = Sdk::GameServices::SignInStatus::Canceled;
    SocialPlatformService service(progress, staticData, platform);
    service.Initialize();
    service.Authenticate();
    service.ReportPlayerStats();
    EXPECT_TRUE(Reports().empty());

    // The first press only signs in: the last platform call is the manual sign-in and no view has
    // been requested. It takes a second press to open the leaderboard.
    service.ShowLeaderboard();
    EXPECT_EQ(platform.Calls().back(), "ManuallyAuthenticate");
    EXPECT_EQ(platform.LeaderboardViewRequests(), 0);
    service.ShowLeaderboard(); // signed in by hand now: the view opens
    EXPECT_EQ(platform.LeaderboardViewRequests(), 1);
}

} // namespace
