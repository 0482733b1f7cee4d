// The race's score keeper and bonus points.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/PlayerProgress.h"
#include "engine/scene/World.h"
#include "race/ScoreManager.h"
#include "race/ScoreProcessor.h"

namespace {

using CodeBase::Race::ScoresType;

struct ScoringFixture : ::testing::Test {
    Engine::World world;
    CodeBase::Data::PlayerProgress progress;
    ScoreManager* score = nullptr;
    CodeBase::Race::ScoreProcessor processor;

    ScoringFixture()
    {
        score = &world.CreateObject("Managers")->AddComponent<ScoreManager>();
        score->SetPlayerProgress(progress);
        processor.BindScoreKeeper(*score);
    }
};

TEST_F(ScoringFixture, DifficultyGrowsWithTheLevelFromSix)
{
    const std::pair<int, float> cases[] = {{1, 0.0f}, {5, 0.0f}, {6, 0.025f}, {25, 0.5f}, {45, 1.0f}, {100, 1.0f}};
    for (const auto& [level, difficulty] : cases) {
        progress.LevelId = level;
        score->Init();
        EXPECT_FLOAT_EQ(score->GlobalDifficulty(), difficulty) << "level " << level;
    }
}

TEST_F(ScoringFixture, DriftPointsGrowWithFeverAndRunIntoTheRecord)
{
    progress.Scores = 40;
    score->Init();
    score->OnDriftScore(2.0f, 0.0f); // 0.5 x 1 x 2
    score->OnDriftScore(2.0f, 1.0f); // 2.5 x 2 x 2
    EXPECT_FLOAT_EQ(score->RaceScores(), 11.0f);
    EXPECT_EQ(progress.Scores, 51);
}

TEST_F(ScoringFixture, EliminationsComboWithinFourSecondsAndPayTheQuadBonus)
{
    processor.SetOpponents(4);
    std::vector<std::pair<ScoresType, int>> added;
    auto heard = processor.Added.Subscribe([&](ScoresType type, int points) { added.emplace_back(type, points); });
    score->Init();
    for (int i = 0; i < 4; ++i) {
        processor.ForElimination();
        world.RunFrames(180); // 3 s of game time
    }
    const std::vector<std::pair<ScoresType, int>> expected = {{ScoresType::Elimination, 1000},
        {ScoresType::Elimination, 2000}, {ScoresType::Elimination, 3000}, {ScoresType::Elimination, 4000},
        {ScoresType::QuadElimination, 5000}, {ScoresType::EliminateAllOpponents, 4000}};
    EXPECT_EQ(added, expected);
    EXPECT_FLOAT_EQ(score->RaceScores(), 19000.0f);

    world.RunFrames(300); // more than 4 s later the combo starts again
    processor.ForElimination();
    EXPECT_EQ(added.back(), std::make_pair(ScoresType::Elimination, 1000));
}

} // namespace
