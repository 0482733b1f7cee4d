// The campaign's outcome applied to the player record.

#include <gtest/gtest.h>

#include <limits>

#include "core/IGameProgressService.h"
#include "core/PlayerProgress.h"
#include "core/testing/FakeGameProgress.h"
#include "core/testing/InMemoryProgressService.h"
#include "race/CampaignMode.h"
#include "race/IRaceReplayState.h"
#include "race/IRaceResultScene.h"
#include "race/PlayerStatsService.h"
#include "race/ScoreProcessor.h"

namespace {

// Stands in for the scene: a test sets the score the mode will read, and the counters show how
// often each screen was asked for.
struct FakeScene final : CodeBase::Race::IRaceResultScene {
    float raceScores = 0.0f;
    int resultScreens = 0;
    int failScreens = 0;
    float RaceScores() const override { return raceScores; }
    void ShowEndGameScreen() override { ++resultScreens; }
    void ShowFailScreen() override { ++failScreens; }
};

struct NoReplay final : CodeBase::Race::IRaceReplayState {
    bool IsPlaying() const override { return false; }
};

// The members are built in the order they are declared, and the later ones take the earlier ones
// by reference, so the mode has to stay last.
struct Campaign : ::testing::Test {
    CodeBase::Testing::InMemoryProgressService progress;
    CodeBase::Race::ScoreProcessor scoreProcessor;
    NoReplay replay;
    CodeBase::Race::PlayerStatsService stats{progress, scoreProcessor, replay};
    CodeBase::Testing::FakeGameProgress gameProgress{1};
    FakeScene scene;
    CodeBase::Race::CampaignMode mode{progress, stats, gameProgress, scene};

    Campaign()
    {
        // The location's level and LevelId start out equal, so a win can be seen to move both from
        // 3 to 4. The record also needs a car, because the race score is added to the current one.
        progress.progress.Location = CodeBase::Data::LocationProgress::Create(3);
        progress.progress.LevelId = 3;
        progress.progress.PlayerCars.emplace_back(CodeBase::Data::CarModelId::Corsair69);
        stats.Initialize();
    }
    CodeBase::Data::PlayerProgress& Record() { return progress.progress; }
};

TEST_F(Campaign, AWinAdvancesTheLevelKeepsTheBestAndAddsTheTruncatedScoreToTheCar)
{
    Record().Scores = 5200;
    Record().BestScores = 4000;
    // The fraction is .9 so that rounding, which would give 1235, can be told from truncation,
    // which gives 1234.
    scene.raceScores = 1234.9f;
    mode.ApplyRaceResults(true);
    EXPECT_EQ(Record().LevelId, 4);
    EXPECT_EQ(Record().Location.Level(), 4);
    EXPECT_EQ(Record().BestScores, 5200);
    EXPECT_EQ(Record().GetCurrentCarData().Scores, 1234);
    EXPECT_EQ(Record().Stats.Wins, 1);

    // A lower score keeps the best one.
    Record().Scores = 100;
    mode.ApplyRaceResults(true);
    EXPECT_EQ(Record().BestScores, 5200);
}

TEST_F(Campaign, ScoresAndLevelsSaturateInsteadOfOverflowing)
{
    Record().LevelId = std::numeric_limits<int>::max();
    // Two limits are tested at once: 1e30 is first cut to the largest int, and adding that to a
    // car only 10 below the limit must then stop at the limit instead of wrapping to a negative
    // number.
    Record().GetCurrentCarData().Scores = std::numeric_limits<int>::max() - 10;
    scene.raceScores = 1e30f;
    mode.ApplyRaceResults(true);
    EXPECT_EQ(Record().LevelId, std::numeric_limits<int>::max());
    EXPECT_EQ(Record().GetCurrentCarData().Scores, std::numeric_limits<int>::max());

    // An undefined score adds nothing.
    Record().GetCurrentCarData().Scores = 7;
    // Truncating NaN leaves NaN, so it is the conversion to int that has to turn it into 0 for the
    // car to stay at 7.
    scene.raceScores = std::numeric_limits<float>::quiet_NaN();
    mode.ApplyRaceResults(true);
    EXPECT_EQ(Record().GetCurrentCarData().Scores, 7);
}

TEST_F(Campaign, ALossClearsTheRunningScoreAndCountsALoss)
{
    Record().Scores = 900;
    // A loss can come after the finish too; here it must count as a plain loss, with no water
    // fall.
    gameProgress.finished = true;
    mode.ApplyRaceResults(false);
    EXPECT_EQ(Record().Scores, 0);
    EXPECT_EQ(Record().LevelId, 3);
    EXPECT_EQ(Record().Stats.Losses, 1);
    EXPECT_EQ(Record().Stats.WaterFalls, 0);
}

TEST_F(Campaign, AFallInPortIsAlsoAWaterFall)
{
    Record().Location.UnlockLocation(CodeBase::Data::LocationType::Port, 1);
    Record().Location.SetCurrent(CodeBase::Data::LocationType::Port);
    // An unfinished race with the Port as the current location raises both counters, so the water
    // fall comes on top of the loss and does not replace it.
    gameProgress.finished = false;
    mode.ApplyRaceResults(false);
    EXPECT_EQ(Record().Stats.Losses, 1);
    EXPECT_EQ(Record().Stats.WaterFalls, 1);
}

TEST_F(Campaign, TheScreensAreTheScenes)
{
    mode.ShowResultScreen();
    mode.ShowFailScreen();
    EXPECT_EQ(scene.resultScreens, 1);
    EXPECT_EQ(scene.failScreens, 1);
    // The rules are built together with the mode, so the start schedule can be asked without a
    // race having run. The tolerance covers float rounding of 1.6.
    EXPECT_NEAR(mode.Rules().StartSchedule->PlanFor(0, 1.0f).PlayerStart(), 1.6f, 1e-5f);
}

} // namespace
