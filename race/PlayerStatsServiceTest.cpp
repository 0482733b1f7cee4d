// The statistics counters and the race car in use.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/testing/InMemoryProgressService.h"
#include "race/IRaceReplayState.h"
#include "race/PlayerStatsService.h"
#include "race/RaceCarService.h"
#include "race/ScoreProcessor.h"
#include "track/TrackTesting.h"

namespace {

using CodeBase::Data::LocationType;
using CodeBase::Data::PlayerStats;

// Stands in for the replay state, so a test can turn playback on and off with a plain flag.
struct Replay final : CodeBase::Race::IRaceReplayState {
    bool playing = false;
    bool IsPlaying() const override { return playing; }
};

// Sets up an initialized statistics service over an in-memory record. The service holds references
// to the progress service, the scores and the replay, so those members are declared before it and
// destroyed after it.
struct StatsFixture : ::testing::Test {
    CodeBase::Testing::InMemoryProgressService service;
    // An alias of the record inside the service, so what a test writes here is what the statistics
    // count in.
    CodeBase::Data::PlayerProgress& progress = service.progress;
    CodeBase::Race::ScoreProcessor scores;
    Replay replay;
    CodeBase::Race::PlayerStatsService stats{service, scores, replay};

    StatsFixture()
    {
        progress.Location = CodeBase::Data::LocationProgress::Create(1);
        progress.Location.UnlockLocation(LocationType::Port, 1);
        stats.Initialize();
    }
};

// What one race end counts, by where it ended and how.
struct LossCase {
    LocationType location;
    bool finished;
    PlayerStats counted;
};

// Runs both endings in both places, which shows that the water fall needs the fall and Port
// together.
TEST_F(StatsFixture, ALossCountsAWaterFallOnlyForAFallInPort)
{
    const LossCase cases[] = {
        {LocationType::Port, false, {.Losses = 1, .WaterFalls = 1}},
        {LocationType::Port, true, {.Losses = 1}},
        {LocationType::SkyCity, false, {.Losses = 1}},
        {LocationType::SkyCity, true, {.Losses = 1}},
    };
    for (const LossCase& c : cases) {
        // Each case starts from zero counters, so the comparison covers just one call.
        progress.Stats = {};
        progress.Location.SetCurrent(c.location);
        stats.RegisterLoss(c.finished);
        // Comparing the whole record also catches a count that lands in a wrong field.
        EXPECT_EQ(progress.Stats, c.counted) << "finished " << c.finished;
    }
}

// Makes the same three calls before and during the replay. The second round must leave the record
// alone, so each counter ends at 1 and not 2.
TEST_F(StatsFixture, WinsTricksAndEliminationsCountOutsideTheReplayOnly)
{
    stats.RegisterWin();
    stats.RegisterTrick();
    // Eliminations have no public Register call; they reach the statistics through the score
    // processor's event.
    scores.ForElimination();
    replay.playing = true;
    stats.RegisterWin();
    stats.RegisterTrick();
    scores.ForElimination();
    const PlayerStats expected{.Wins = 1, .Tricks = 1, .Eliminations = 1};
    EXPECT_EQ(progress.Stats, expected);
}

TEST_F(StatsFixture, ASecondInitializeDoesNotCountEliminationsTwice)
{
    // The fixture's constructor has already called Initialize, so this is the second call.
    stats.Initialize();
    scores.ForElimination();
    EXPECT_EQ(progress.Stats.Eliminations, 1);
}

TEST_F(StatsFixture, CountersStopAtTheIntLimit)
{
    constexpr int max = std::numeric_limits<int>::max();
    // Starts the counters at the limit, where one plain increment would overflow a signed int.
    progress.Stats = {max, max, max, max, max};
    progress.Location.SetCurrent(LocationType::Port);
    stats.RegisterWin();
    stats.RegisterTrick();
    // A fall in Port touches Losses and WaterFalls, so these four calls reach five counters.
    stats.RegisterLoss(false);
    scores.ForElimination();
    const PlayerStats expected{max, max, max, max, max};
    EXPECT_EQ(progress.Stats, expected);
}

// Swaps the record after Initialize. A service that had kept a reference from then would count in
// the freed record, and the new one would stay at 0.
TEST(PlayerStats, ARecordLoadedAgainIsTheOneCounted)
{
    CodeBase::Logic::Track::Testing::ReloadingProgressService service(CodeBase::Data::PlayerProgress{});
    CodeBase::Race::ScoreProcessor scores;
    Replay replay;
    CodeBase::Race::PlayerStatsService stats(service, scores, replay);
    stats.Initialize();
    service.Reload(CodeBase::Data::PlayerProgress{}); // the first record is freed
    stats.RegisterWin();
    // Covers the event path as well: the handler was subscribed before the reload and must still
    // count in the new record.
    scores.ForElimination();
    EXPECT_EQ(service.Progress().Stats.Wins, 1);
    EXPECT_EQ(service.Progress().Stats.Eliminations, 1);
}

// Uses its own service because the fixture would already have initialized it. The replay is not
// playing, so RegisterWin goes on to Stats, which throws.
TEST(PlayerStats, CountingBeforeInitializeIsAProgrammingError)
{
    CodeBase::Testing::InMemoryProgressService service;
    CodeBase::Race::ScoreProcessor scores;
    Replay replay;
    CodeBase::Race::PlayerStatsService stats(service, scores, replay);
    EXPECT_THROW(stats.RegisterWin(), std::logic_error);
}

TEST(RaceCar, TheLentCarStandsInForTheCurrentCarUntilReturned)
{
    using CodeBase::Data::CarModelId;
    CodeBase::Testing::InMemoryProgressService service;
    service.progress.PlayerCars.emplace_back(CarModelId::Corsair);
    service.progress.PlayerCars.emplace_back(CarModelId::Brawler);
    service.progress.CurrentModelId = CarModelId::Brawler;
    CodeBase::Race::RaceCarService raceCar(service);
    EXPECT_EQ(raceCar.ModelId(), CarModelId::Brawler);
    // Compares addresses: without a lent car, Data must refer to the record's own entry and not to
    // a copy. The Brawler was added second, hence index 1.
    EXPECT_EQ(&raceCar.Data(), &service.progress.PlayerCars[1]);

    // The lent model is not among the player's cars, so the answers below cannot come from the
    // record.
    CodeBase::Data::CarData lent(CarModelId::Hatch2);
    lent.BodyId = 2;
    raceCar.Lend(lent);
    EXPECT_EQ(raceCar.ModelId(), CarModelId::Hatch2);
    // The body id shows that the lent car's data is used, and not just its model.
    EXPECT_EQ(raceCar.Data().BodyId, 2);

    raceCar.ReturnOwn();
    EXPECT_EQ(raceCar.ModelId(), CarModelId::Brawler);
    EXPECT_EQ(raceCar.Data().ModelId, CarModelId::Brawler);
}

} // namespace
