// The order in which the end of a race reaches the race mode, analytics, the
// review prompt and the leaderboards, for each kind of ending.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IGameProgressService.h"
#include "core/IPersistentProgressService.h"
#include "core/testing/FakeGameProgress.h"
#include "game/GameOverState.h"
#include "platform/IAnalyticsService.h"
#include "platform/IInAppReviewService.h"
#include "platform/ISocialPlatformService.h"
#include "race/IRaceMode.h"
#include "race/RaceModeService.h"

namespace {

using Calls = std::vector<std::string>;

// Logs only Save among the storage calls, since that is the one the state is expected to make on
// leaving; the rest are silent stubs.
struct FakeProgress final : CodeBase::Services::PersistentProgress::IPersistentProgressService {
    explicit FakeProgress(Calls& calls)
        : calls(calls)
    {
    }
    // A reference to the test's own log, shared by all the fakes, so that calls to different
    // services end up in one sequence. The log must outlive the fake.
    Calls& calls;
    CodeBase::Data::PlayerProgress progress;
    CodeBase::Trials::TrialsProgress trials;
    CodeBase::Data::AdProgress ads;
    CodeBase::Data::PlayerProgress& Progress() override { return progress; }
    CodeBase::Trials::TrialsProgress& TrialsProgress() override { return trials; }
    CodeBase::Data::AdProgress& AdProgress() override { return ads; }
    void Save() override { calls.push_back("Save"); }
    void Load() override { }
    void SaveTrialsProgress() override { }
    void LoadTrialsProgress() override { }
    void SaveAdProgress() override { }
    void LoadAdProgress() override { }
};

// Runs the callback at once, after logging the event, so whatever screen the callback opens
// appears directly behind the event in the log.
struct FakeAnalytics final : CodeBase::Platform::IAnalyticsService {
    explicit FakeAnalytics(Calls& calls)
        : calls(calls)
    {
    }
    Calls& calls;
    void Initialize() override { }
    void SubscribeAdRevenue() override { }
    void LevelStarted() override { calls.push_back("LevelStarted"); }
    void NotifyLevelCompleted(std::function<void()> callback) override
    {
        calls.push_back("LevelCompleted");
        callback();
    }
    void NotifyLevelFailed(std::function<void()> callback) override
    {
        calls.push_back("LevelFailed");
        callback();
    }
};

// A player at a review level: a won race meets the review condition.
struct FakeReview final : CodeBase::Platform::IInAppReviewService {
    explicit FakeReview(Calls& calls)
        : calls(calls)
    {
    }
    Calls& calls;
    void Initialize() override { }
    // Follows the race result alone, so a win where progression is reported shows the prompt and a
    // loss does not. In the trial win case the condition would hold too, and the missing
    // ShowReview shows that the state did not offer the prompt.
    bool MetCondition(bool levelComplete) const override { return levelComplete; }
    bool IsLevelToShow() const override { return true; }
    void LoadPopup() override { }
    void TryShowPopup() override { calls.push_back("ShowReview"); }
};

struct FakeSocial final : CodeBase::Platform::ISocialPlatformService {
    explicit FakeSocial(Calls& calls)
        : calls(calls)
    {
    }
    Calls& calls;
    void Authenticate() override { }
    void ReportPlayerStats() override { calls.push_back("ReportStats"); }
    void ShowLeaderboard() override { }
    void Initialize() override { }
};

// Stands in for a race mode whose progression flag is chosen per case. A win and a loss are logged
// under different names, so the log also shows which result the state passed on.
struct FakeMode final : CodeBase::Race::IRaceMode {
    FakeMode(Calls& calls, bool progressionReported)
        : calls(calls)
    {
        rules.ProgressionReported = progressionReported;
    }
    Calls& calls;
    CodeBase::Race::RaceModeRules rules;
    const CodeBase::Race::RaceModeRules& Rules() const override { return rules; }
    void ApplyRaceResults(bool won) override { calls.push_back(won ? "ApplyWin" : "ApplyLoss"); }
    void ShowResultScreen() override { calls.push_back("ResultScreen"); }
    void ShowFailScreen() override { calls.push_back("FailScreen"); }
    void Exit() override { }
};

// Runs the real state against the fakes once per row and compares the entire call log, so an
// extra, missing or misplaced call fails the row.
TEST(GameOverStateTest, EachEndingReachesTheModeInItsOrder)
{
    struct Case {
        const char* name;
        bool progressionReported; // campaign (and online) yes, trial no
        bool won;
        bool finished;
        Calls expected;
    };
    // In the campaign win the condition holds, so ShowReview comes first; the event then opens
    // ResultScreen from its callback, ApplyWin follows and ReportStats closes the list. The trial
    // win skips the prompt and the event and applies the result before showing it. The two
    // campaign losses differ only in the finished flag, which picks the screen.
    const Case cases[] = {
        {"campaign win", true, true, true, {"ShowReview", "LevelCompleted", "ResultScreen", "ApplyWin", "ReportStats"}},
        {"campaign loss after finishing", true, false, true,
            {"ApplyLoss", "LevelFailed", "ResultScreen", "ReportStats"}},
        {"campaign loss by falling", true, false, false, {"ApplyLoss", "LevelFailed", "FailScreen", "ReportStats"}},
        {"trial win", false, true, true, {"ApplyWin", "ResultScreen", "ReportStats"}},
        {"trial loss", false, false, false, {"ApplyLoss", "FailScreen", "ReportStats"}},
    };
    for (const Case& c : cases) {
        // A new log and new fakes for each row keep one ending from affecting the next. The log is
        // declared first because the fakes keep references to it.
        Calls calls;
        FakeProgress progress(calls);
        CodeBase::Testing::FakeGameProgress gameProgress{3};
        // Only the reported loss reads this flag; in the other rows it has no effect on the
        // expected calls.
        gameProgress.finished = c.finished;
        FakeAnalytics analytics(calls);
        FakeReview review(calls);
        FakeSocial social(calls);
        FakeMode mode(calls, c.progressionReported);
        // The real mode service is used here, built around the fake mode, so the state reaches the
        // mode the way it does in the game.
        CodeBase::Race::RaceModeService modes(mode);
        CodeBase::Infrastructure::States::GameOverState state(progress, gameProgress, analytics, review, modes, social);

        state.Enter(c.won);
        EXPECT_EQ(calls, c.expected) << c.name;
        // Every way out of a race's end saves the record, once.
        calls.clear();
        state.Exit();
        EXPECT_EQ(calls, Calls{"Save"}) << c.name;
    }
}

} // namespace
