/*
 * Checks sign-in, score reports, stored boards and the leaderboard view of GameServicesPlatform
 * through its public calls, over an in-memory preference store. Answers come through callbacks, so
 * the two helpers make a call, run Update once and hand back what arrived. Reports and the view
 * are refused until Activate, a successful sign-in and its Update have run, so most tests start
 * with those steps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "sdk/gameservices/GameServicesPlatform.h"

namespace Sdk::GameServices {
namespace {

// Suits replies without a delay, since the callback writes to a local and a single Update(0.0) has
// to deliver the answer.
std::optional<SignInStatus> SignIn(GameServicesPlatform& services, bool manual = false)
{
    std::optional<SignInStatus> answer;
    auto done = [&answer](SignInStatus status) { answer = status; };
    if (manual)
        services.ManuallyAuthenticate(done);
    else
        services.Authenticate(done);
    services.Update(0.0);
    return answer;
}

// Comparing the result with false checks both that an answer came and that it was a refusal,
// because an empty optional equals neither true nor false.
std::optional<bool> Report(GameServicesPlatform& services, std::int64_t score, std::string_view id)
{
    std::optional<bool> answer;
    services.ReportScore(score, id, [&answer](bool ok) { answer = ok; });
    services.Update(0.0);
    return answer;
}

TEST(GameServicesPlatform, SignedInReportsKeepTheBestScoreAcrossRuns)
{
    // Declared outside the inner block so that it outlives the first platform and carries the
    // scores to the second.
    Engine::MemoryPreferenceStore prefs;
    {
        GameServicesPlatform services(prefs);
        services.Activate();
        EXPECT_EQ(SignIn(services), SignInStatus::Success);
        ASSERT_TRUE(services.IsAuthenticated());

        EXPECT_EQ(Report(services, 900, "scores"), true);
        EXPECT_EQ(Report(services, 300, "scores"), true) << "a lower score is accepted but not kept";
        EXPECT_EQ(Report(services, 12, "wins"), true);
        EXPECT_EQ(services.BestScore("scores"), 900);
        EXPECT_EQ(services.BestScore("wins"), 12);
        EXPECT_EQ(services.BestScore("tricks"), std::nullopt);

        int viewEvents = 0;
        auto subscription = services.LeaderboardViewRequested.Subscribe([&] { ++viewEvents; });
        services.ShowAllLeaderboards();
        EXPECT_EQ(services.LeaderboardViewRequests(), 1);
        EXPECT_EQ(viewEvents, 1);

        EXPECT_EQ(services.Calls(),
            (std::vector<std::string>{"Activate", "Authenticate", "ReportScore(scores, 900)",
                "ReportScore(scores, 300)", "ReportScore(wins, 12)", "ShowAllLeaderboards"}));
    }
    // Neither activated nor signed in, so reading stored scores needs neither. Only scores and
    // wins exist: asking for tricks earlier created no board.
    GameServicesPlatform next(prefs);
    EXPECT_EQ(next.BestScore("scores"), 900);
    EXPECT_EQ(next.Leaderboards().size(), 2u);
}

TEST(GameServicesPlatform, FailedSignInsStillAnswerAndBlockReports)
{
    // scripted is what the settings ask for, answered what the callback must get. They differ in
    // the first row, where Success becomes InternalError without Activate.
    const struct {
        const char* name;
        bool activate;
        SignInStatus scripted;
        SignInStatus answered;
    } cases[] = {
        {"not activated", false, SignInStatus::Success, SignInStatus::InternalError},
        {"cancelled", true, SignInStatus::Canceled, SignInStatus::Canceled},
        {"internal error", true, SignInStatus::InternalError, SignInStatus::InternalError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::MemoryPreferenceStore prefs;
        GameServicesSettings settings;
        settings.automaticSignIn.status = c.scripted;
        // The delay holds for failures too: nothing arrives after one second, and the second
        // Update reaches 2.0.
        settings.automaticSignIn.delaySeconds = 2.0;
        GameServicesPlatform services(prefs, settings);
        if (c.activate)
            services.Activate();
        std::optional<SignInStatus> answer;
        services.Authenticate([&answer](SignInStatus status) { answer = status; });
        services.Update(1.0);
        EXPECT_FALSE(answer);
        services.Update(1.0);
        EXPECT_EQ(answer, c.answered);
        EXPECT_FALSE(services.IsAuthenticated());
        EXPECT_EQ(Report(services, 5, "scores"), false);
        services.ShowAllLeaderboards();
        EXPECT_EQ(services.LeaderboardViewRequests(), 0);
        EXPECT_FALSE(prefs.HasKey(GameServicesPlatform::LeaderboardsKey));

        // The player's own sign-in from the leaderboard button.
        services.Activate();
        // Success after a single Update(0.0) shows that the manual sign-in follows neither the
        // scripted status nor the delay of the automatic one.
        EXPECT_EQ(SignIn(services, true), SignInStatus::Success);
        EXPECT_EQ(Report(services, 5, "scores"), true);
    }
}

TEST(GameServicesPlatform, RefusedReportsAnswerFalse)
{
    Engine::MemoryPreferenceStore prefs;
    GameServicesPlatform services(prefs);
    services.Activate();
    SignIn(services);

    EXPECT_EQ(Report(services, 1, ""), false);
    EXPECT_EQ(Report(services, 1, std::string(GameServicesPlatform::MaxIdLength + 1, 'x')), false);
    // Fills every slot, which also shows that the two ids refused above took none.
    for (std::size_t i = 0; i < GameServicesPlatform::MaxLeaderboards; ++i)
        ASSERT_EQ(Report(services, 1, "board" + std::to_string(i)), true);
    EXPECT_EQ(Report(services, 1, "one-too-many"), false);
    EXPECT_EQ(Report(services, 2, "board0"), true) << "a known board still takes scores";
    EXPECT_EQ(services.Leaderboards().size(), GameServicesPlatform::MaxLeaderboards);

    services.Settings().reportsSucceed = false;
    EXPECT_EQ(Report(services, 99, "board1"), false);
    EXPECT_EQ(services.BestScore("board1"), 1);
}

TEST(GameServicesPlatform, UnreadableStoredBoardsStartEmpty)
{
    // The second text is valid JSON but not an object. In the third only scores survives: wins is
    // a string, one id is empty and 1.5 is not a whole number.
    const struct {
        const char* stored;
        std::size_t kept;
    } cases[] = {
        {"not json", 0},
        {"[1,2,3]", 0},
        {R"({"scores": 10, "wins": "many", "": 3, "tricks": 1.5})", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::MemoryPreferenceStore prefs;
        prefs.SetString(GameServicesPlatform::LeaderboardsKey, c.stored);
        Engine::LogCapture log;
        GameServicesPlatform services(prefs);
        EXPECT_EQ(services.Leaderboards().size(), c.kept);
        EXPECT_TRUE(log.Contains("stored leaderboard"));
    }
}

// Covers the same call in both states: ignored before sign-in, and afterwards a view that opens
// and closes at once, without an Update.
TEST(GameServicesPlatform, TheViewOpensOnlyWhenSignedInAndStaysUntilClosed)
{
    Engine::MemoryPreferenceStore prefs;
    GameServicesPlatform services(prefs);
    services.ShowAllLeaderboards();
    EXPECT_FALSE(services.IsViewShowing());
    services.Activate();
    services.Authenticate([](SignInStatus) { });
    services.Update(0.0);
    services.ShowAllLeaderboards();
    EXPECT_TRUE(services.IsViewShowing());
    services.CloseView();
    EXPECT_FALSE(services.IsViewShowing());
}

} // namespace
} // namespace Sdk::GameServices
