// The race's score keeper and bonus points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/PlayerProgress.h"
#include "core/testing/InMemoryProgressService.h"
#include "engine/scene/World.h"
#include "race/ScoreManager.h"
#include "race/ScoreProcessor.h"
#include "track/TrackTesting.h"

namespace {

using CodeBase::Race::ScoresType;
using Added = std::vector<std::pair<ScoresType, int>>;

// Gives each test its own world, progress record, score keeper and processor. A bonus goes from
// the processor into the keeper and on into progress.Scores, while `added` logs every announcement
// in order.
struct ScoringFixture : ::testing::Test {
    Engine::World world;
    CodeBase::Testing::InMemoryProgressService service;
    CodeBase::Data::PlayerProgress& progress = service.progress;
    ScoreManager* score = nullptr;
    CodeBase::Race::ScoreProcessor processor;
    Added added;
    // Declared after the processor and the log, so it is destroyed before both; its callback
    // writes to that log.
    Engine::Subscription heard;

    ScoringFixture()
    {
        score = &world.CreateObject("Managers")->AddComponent<ScoreManager>();
        score->Construct(service);
        processor.BindScoreKeeper(*score);
        heard = processor.Added.Subscribe([this](ScoresType type, int points) { added.emplace_back(type, points); });
    }

    // Quarter-second frames keep game time exact, so the 4 s edge is exact too.
    void Seconds(float seconds) { world.RunFrames(static_cast<int>(std::lround(seconds * 4.0f)), 0.25); }
};

TEST_F(ScoringFixture, DifficultyGrowsWithTheLevelFromSix)
{
    // The values fit (level - 5) / 40 held between 0 and 1: level 6 gives 1/40 = 0.025, level 25
    // gives 20/40 = 0.5, level 45 reaches 1. The two int limits check that an extreme level
    // neither wraps around nor leaves the range.
    const std::pair<int, float> cases[] = {{1, 0.0f}, {5, 0.0f}, {6, 0.025f}, {25, 0.5f}, {45, 1.0f}, {100, 1.0f},
        {std::numeric_limits<int>::max(), 1.0f}, {std::numeric_limits<int>::min(), 0.0f}};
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
    // The steps pay 1 and 10. The race total starts from zero and holds 11, while the saved score
    // runs on from 40 to 51.
    EXPECT_DOUBLE_EQ(score->RaceScores(), 11.0);
    EXPECT_EQ(progress.Scores, 51);
}

// One drift step: its score, fever value and the perfect boosts before it.
struct DriftCase {
    float drift;
    float fever;
    int perfectBoosts;
    bool platformBonusTrack;
    double points;
};

TEST_F(ScoringFixture, DriftStepsPayTheFormulaTimesThePerfectMultiplier)
{
    // The rows fit (0.5 + 2 x fever) x (1 + fever) x drift x multiplier. The multiplier is 1
    // without a perfect boost and grows by one with each boost.
    const DriftCase cases[] = {
        {2.0f, 0.0f, 0, false, 1.0}, // 0.5 x 1 x 2
        {2.0f, 1.0f, 0, false, 10.0}, // 2.5 x 2 x 2
        {1.0f, 0.5f, 0, false, 2.25}, // 1.5 x 1.5
        {1.0f, 1.0f, 1, false, 10.0}, // 5 x perfect 2
        {1.0f, 1.0f, 2, false, 15.0}, // 5 x perfect 3
        {1.0f, 1.0f, 3, false, 20.0}, // 5 x perfect 4
        {1.0f, 1.0f, 3, true, 10.0}, // the platform bonus track holds it at 2
        {0.0f, 1.0f, 2, false, 0.0},
    };
    for (const DriftCase& c : cases) {
        progress.Scores = 0;
        score->SetPlatformBonusTrack(c.platformBonusTrack);
        // Init starts every row with an empty race score and no perfect chain. Otherwise the row
        // with two boosts would inherit the one before it and pay 20 instead of 15.
        score->Init();
        for (int i = 0; i < c.perfectBoosts; ++i)
            score->OnSpeedBoostPerfect();
        score->OnDriftScore(c.drift, c.fever);
        EXPECT_DOUBLE_EQ(score->RaceScores(), c.points)
            << "drift " << c.drift << " fever " << c.fever << " boosts " << c.perfectBoosts;
    }
}

TEST_F(ScoringFixture, TwoFeversInARowOnAPlatformBonusTrackBothReportTwo)
{
    score->SetPlatformBonusTrack(true);
    score->Init();
    // The return value is the multiplier now in force. It starts at 1, so the first perfect boost
    // reports 2, and on this kind of track the second does not raise it.
    EXPECT_EQ(score->OnSpeedBoostPerfect(), 2);
    EXPECT_EQ(score->OnSpeedBoostPerfect(), 2);

    // The same keeper goes back to counting 2, then 3, once the flag is off and a new race begins.
    score->SetPlatformBonusTrack(false);
    score->Init();
    EXPECT_EQ(score->OnSpeedBoostPerfect(), 2);
    EXPECT_EQ(score->OnSpeedBoostPerfect(), 3);
}

TEST_F(ScoringFixture, AGroundStepWithoutFeverEndsThePerfectChain)
{
    score->Init();
    score->OnSpeedBoostPerfect();
    score->OnSpeedBoostPerfect();
    // The step that ends the chain is still paid with it: 0.5 x 1 x 1 x 3 = 1.5. The next one pays
    // the plain 0.5, which makes 2.0.
    score->OnDriftScore(1.0f, 0.0f); // x3, then the chain ends
    EXPECT_DOUBLE_EQ(score->RaceScores(), 1.5);
    EXPECT_FALSE(score->IsBoostPerfect());
    score->OnDriftScore(1.0f, 0.0f);
    EXPECT_DOUBLE_EQ(score->RaceScores(), 2.0);
    // A new chain begins at 2 again and does not go on from the old 3.
    EXPECT_EQ(score->OnSpeedBoostPerfect(), 2);
}

TEST_F(ScoringFixture, TheHudScoreLightsOnlyForBigStepsOfAPerfectBoost)
{
    std::vector<std::pair<int, bool>> shown;
    // Subscribed before Init, so the expected list also shows that Init itself reports no score.
    auto hud = score->ScoresUpdated.Subscribe([&](int total, bool highlight) { shown.emplace_back(total, highlight); });
    score->Init();
    score->OnDriftScore(2.0f, 1.0f); // 10 points, no perfect boost
    score->OnSpeedBoostPerfect();
    score->OnDriftScore(0.1f, 1.0f); // 1 point in the boost
    score->OnDriftScore(0.01f, 1.0f); // 0.1 point: too small to light
    score->AddExtraScores(100);
    // Totals are shown as whole numbers: the 0.1 point step leaves 11.1, shown as 11, and the
    // extra 100 makes 111.1, shown as 111. Extra scores stay unlit even though the perfect boost
    // is still running.
    const std::vector<std::pair<int, bool>> expected = {{10, false}, {11, true}, {11, false}, {111, false}};
    EXPECT_EQ(shown, expected);
}

TEST_F(ScoringFixture, ARunningScoreAbove2To24StillCountsSinglePoints)
{
    // A float holds whole numbers exactly only up to 2 to the 24th. Above that, adding 1 can be
    // lost to rounding, so a total kept in a float would miss these ten single points.
    progress.Scores = (1 << 24) + 1;
    score->Init();
    for (int i = 0; i < 10; ++i)
        score->OnDriftScore(2.0f, 0.0f); // one point each
    EXPECT_EQ(progress.Scores, (1 << 24) + 11);
    EXPECT_DOUBLE_EQ(score->RaceScores(), 10.0);
}

TEST_F(ScoringFixture, TheRecordedScoreStopsAtTheIntLimit)
{
    // Only 500 points fit below the limit, so adding 1000 would overflow an int unless the sum is
    // held back.
    progress.Scores = std::numeric_limits<int>::max() - 500;
    score->Init();
    score->AddExtraScores(1000);
    EXPECT_EQ(progress.Scores, std::numeric_limits<int>::max());
    // A far larger step on a score already at the limit: neither the recorded nor the shown total
    // may wrap to a negative number.
    score->OnDriftScore(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    EXPECT_EQ(progress.Scores, std::numeric_limits<int>::max());
    EXPECT_EQ(score->TotalScoresShown(), std::numeric_limits<int>::max());
}

TEST_F(ScoringFixture, BrokenDriftValuesScoreNothingAndLeaveTheScoreUsable)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // One NaN or infinity added to a running sum would stay in it for good, so each argument is
    // tried with bad values in turn.
    const std::pair<float, float> cases[] = {{nan, 0.0f}, {1.0f, nan}, {inf, 1.0f}, {1.0f, inf}, {-inf, 1.0f}};
    progress.Scores = 7;
    score->Init();
    for (const auto& [drift, fever] : cases)
        score->OnDriftScore(drift, fever);
    EXPECT_EQ(progress.Scores, 7);
    // An ordinary step afterwards shows that the sum was not spoiled: 7 + 1 = 8.
    score->OnDriftScore(2.0f, 0.0f);
    EXPECT_EQ(progress.Scores, 8);
    EXPECT_DOUBLE_EQ(score->RaceScores(), 1.0);
}

TEST_F(ScoringFixture, InitStartsARaceFromTheSavedScore)
{
    progress.Scores = 300;
    score->Init();
    score->OnDriftScore(2.0f, 1.0f);
    // These are set to something other than what Init should leave, so that the checks below can
    // tell whether it reset them.
    score->IsWin = true;
    score->FinishPlace = 2;
    score->EnableReplayMode();
    // The old running total was 310. A total of zero after Init shows that it is read from the
    // record again and not carried over.
    progress.Scores = 0; // a lost race clears the running score
    score->Init();
    EXPECT_DOUBLE_EQ(score->RaceScores(), 0.0);
    EXPECT_DOUBLE_EQ(score->TotalScores(), 0.0);
    EXPECT_FALSE(score->IsWin);
    EXPECT_EQ(score->FinishPlace, 50);
    EXPECT_FALSE(score->IsReplayMode());
}

TEST(ScoreKeeper, ARecordLoadedAgainIsTheOneWritten)
{
    Engine::World world;
    CodeBase::Data::PlayerProgress first;
    first.Scores = 5;
    CodeBase::Logic::Track::Testing::ReloadingProgressService service(std::move(first));
    ScoreManager& score = world.CreateObject("Managers")->AddComponent<ScoreManager>();
    score.Construct(service);
    score.Init();
    CodeBase::Data::PlayerProgress second;
    second.Scores = 5;
    second.LevelId = 25;
    // From here on a keeper that had held on to the first record would use freed memory. The next
    // step must reach the new one, 5 + 1 = 6, and Init must take level 25 from it.
    service.Reload(std::move(second)); // the first record is freed
    score.OnDriftScore(2.0f, 0.0f);
    EXPECT_EQ(service.Progress().Scores, 6);
    score.Init();
    EXPECT_FLOAT_EQ(score.GlobalDifficulty(), 0.5f);
}

TEST(ScoreKeeper, InitBeforeConstructIsAProgrammingError)
{
    Engine::World world;
    ScoreManager& score = world.CreateObject("Managers")->AddComponent<ScoreManager>();
    // Without a service there is no record to start from, and the keeper reports that with an
    // exception.
    EXPECT_THROW(score.Init(), std::logic_error);
}

TEST_F(ScoringFixture, EliminationsComboWithinFourSecondsAndPayTheQuadBonus)
{
    processor.SetOpponents(4);
    score->Init();
    for (int i = 0; i < 4; ++i) {
        processor.ForElimination();
        // Three seconds lie between eliminations, inside the four second window, so each pays 1000
        // more than the last.
        Seconds(3.0f);
    }
    const Added expected = {{ScoresType::Elimination, 1000}, {ScoresType::Elimination, 2000},
        {ScoresType::Elimination, 3000}, {ScoresType::Elimination, 4000}, {ScoresType::QuadElimination, 5000},
        {ScoresType::EliminateAllOpponents, 4000}};
    EXPECT_EQ(added, expected);
    // The combo pays 1000 + 2000 + 3000 + 4000 = 10000, the quad 5000, and the whole field 4 x
    // 1000 = 4000.
    EXPECT_DOUBLE_EQ(score->RaceScores(), 19000.0);

    // The loop already waited 3 s after the last elimination, so the gap is 8 s.
    Seconds(5.0f); // more than 4 s later the combo starts again
    processor.ForElimination();
    EXPECT_EQ(added.back(), std::make_pair(ScoresType::Elimination, 1000));
}

// Eliminations at the given game times against `opponents`, and what they pay.
struct EliminationCase {
    const char* name;
    int opponents;
    // In rising order and in multiples of 0.25 s: the test runs the world for the difference
    // between neighbours, in quarter-second frames.
    std::vector<float> times;
    Added paid;
};

TEST_F(ScoringFixture, EliminationBonusesFollowTheComboAndTheField)
{
    const EliminationCase cases[] = {
        {"exactly four seconds apart is no combo", 4, {0.0f, 4.0f},
            {{ScoresType::Elimination, 1000}, {ScoresType::Elimination, 1000}}},
        {"all three opponents", 3, {0.0f, 10.0f, 20.0f},
            {{ScoresType::Elimination, 1000}, {ScoresType::Elimination, 1000}, {ScoresType::Elimination, 1000},
                {ScoresType::EliminateAllOpponents, 3000}}},
        {"all three in one combo", 3, {0.0f, 1.0f, 2.0f},
            {{ScoresType::Elimination, 1000}, {ScoresType::Elimination, 2000}, {ScoresType::Elimination, 3000},
                {ScoresType::EliminateAllOpponents, 3000}}},
        {"a single opponent never pays the all bonus", 1, {0.0f}, {{ScoresType::Elimination, 1000}}},
        {"a fifth in the combo pays no second quad", 4, {0.0f, 1.0f, 2.0f, 3.0f, 3.5f},
            {{ScoresType::Elimination, 1000}, {ScoresType::Elimination, 2000}, {ScoresType::Elimination, 3000},
                {ScoresType::Elimination, 4000}, {ScoresType::QuadElimination, 5000},
                {ScoresType::EliminateAllOpponents, 4000}, {ScoresType::Elimination, 5000}}},
    };
    for (const EliminationCase& c : cases) {
        added.clear();
        // Starts the count of eliminated opponents afresh for each case, as building a new race
        // would.
        processor.SetOpponents(c.opponents);
        score->Init();
        float now = 0.0f;
        for (float at : c.times) {
            Seconds(at - now);
            now = at;
            processor.ForElimination();
        }
        EXPECT_EQ(added, c.paid) << c.name;
        // Well beyond the combo window, so game time also separates one case from the next.
        Seconds(10.0f);
    }
}

TEST_F(ScoringFixture, AComboNeverCarriesIntoTheNextRace)
{
    processor.SetOpponents(4);
    score->Init();
    processor.ForElimination();
    processor.ForElimination();
    // No game time passes here, so the four second window alone would let the next elimination pay
    // 3000. Starting a new race has to end the combo.
    processor.SetOpponents(4); // the next race is built at once
    score->Init();
    processor.ForElimination();
    EXPECT_EQ(added.back(), std::make_pair(ScoresType::Elimination, 1000));
}

TEST_F(ScoringFixture, TricksPayTheirBonuses)
{
    score->Init();
    processor.ForReverseDrift();
    processor.ForSpin360();
    const Added expected = {{ScoresType::ReverseDrift, 100}, {ScoresType::Spin360, 250}};
    EXPECT_EQ(added, expected);
    EXPECT_DOUBLE_EQ(score->RaceScores(), 350.0);
}

TEST_F(ScoringFixture, DuringReplayBonusesAreAnnouncedButNotPaid)
{
    int eliminated = 0;
    auto counted = processor.OpponentEliminated.Subscribe([&] { ++eliminated; });
    processor.SetOpponents(3);
    score->Init();
    score->EnableReplayMode();
    processor.ResetEliminatedOpponents();
    processor.ForElimination();
    processor.ForSpin360();
    // One elimination out of three opponents and one spin make two announcements, and the
    // elimination is counted too, yet the race score stays at zero.
    EXPECT_EQ(added.size(), 2u);
    EXPECT_EQ(eliminated, 1);
    EXPECT_DOUBLE_EQ(score->RaceScores(), 0.0);
}

TEST(ScoreProcessorAlone, WithoutAKeeperBonusesAreOnlyAnnounced)
{
    CodeBase::Race::ScoreProcessor processor;
    int points = 0;
    auto heard = processor.Added.Subscribe([&](ScoresType, int p) { points += p; });
    // With two opponents and one elimination the bonus for the whole field stays out, which leaves
    // the plain 1000.
    processor.SetOpponents(2);
    processor.ForElimination();
    EXPECT_EQ(points, 1000);
}

} // namespace
