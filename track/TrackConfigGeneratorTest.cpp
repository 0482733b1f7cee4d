/*
 * Checks the Port plan's track choice from the bottom up: first the raw and scaled draws of
 * SubtractiveRandom, then the part lists that ConfigurationFor makes from them, then the log line,
 * the refused arguments and the level rules. Most track tests start from Plan, whose part names
 * carry their array and index, so an expected list reads as a list of choices. The expected draws
 * and generated tracks are fixed literals, so a change to the seeding, the scaling or the array
 * sizes shows up as a different track.
 */
#include "track/TrackConfigGenerator.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "track/SeaPortTrackLocation.h"
#include "track/SubtractiveRandom.h"

namespace CodeBase::Logic::Track {
namespace {

// Numbers the names from 0, so Names("E", 3) gives E0, E1 and E2 and a name in a failed comparison
// tells which index was chosen.
std::vector<std::string> Names(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

// The plan with exactly as many parts as the beginners table needs.
SeaPortTrackLocation Plan()
{
    SeaPortTrackLocation plan;
    plan.Generator.StartPart = "Start";
    plan.Generator.FinishPart = "Finish";
    // The sizes 7, 8 and 2 are part of the expected values: an index is drawn with Next(size of
    // the array), so adding a part here changes the generated tracks expected below, even though
    // the beginners table would still fit.
    plan.Generator.EasyParts = Names("E", 7);
    plan.Generator.MediumParts = Names("M", 8);
    plan.Generator.HardParts = Names("H", 2);
    return plan;
}

// The first eight raw draws of each seed, worked out apart from this code by
// a small Python program that follows the seeding and drawing steps written
// out in SubtractiveRandom.h, with explicit 32-bit wrapping. Seeds 41237 and
// 133649117 are the part-seed constants; -2^31 takes MBIG in place of its
// magnitude and, like 133649117, drives the state through wrapping sums.
struct SeedCase {
    std::int32_t seed;
    std::int32_t draws[8];
};

TEST(SubtractiveRandomTest, RawDrawsMatchTheDocumentedAlgorithm)
{
    const SeedCase cases[] = {
        {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957, 1945678308, 949569752}},
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072, 929393559, 760389092, 2026928803}},
        {12, {2137491492, 726598452, 334746691, 256573526, 1339733510, 98050828, 607109598, 992976482}},
        {41237, {2102224328, 1118536015, 2009585161, 653457248, 265179574, 1036674031, 902083836, 863066703}},
        {133649117, {1430371115, 2082194822, 1050024993, 1633801809, 1425450770, 1654094600, 1942738581, 1913545700}},
        {std::numeric_limits<std::int32_t>::min(),
            {1559595546, 1755192844, 1649316172, 1198642031, 442452829, 1200195955, 1945678308, 949569752}},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        // A new generator for each case, since the eight expected values are the draws that
        // directly follow seeding.
        SubtractiveRandom random(c.seed);
        for (std::int32_t expected : c.draws)
            EXPECT_EQ(random.NextRaw(), expected);
    }
    // A negative seed is its magnitude.
    SubtractiveRandom negative(-12);
    // The same first draw as seed 12 has in the table above.
    EXPECT_EQ(negative.NextRaw(), 2137491492);
}

TEST(SubtractiveRandomTest, NextScalesTheRawDrawAndTruncates)
{
    SubtractiveRandom random(0);
    // 1559595546 / 2147483647 * 10 = 7.26...
    EXPECT_EQ(random.Next(10), 7);
    // A limit of 0 gives 0 and does not throw. The choice from an empty part array relies on this,
    // while a negative limit is refused.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_THROW(random.Next(-1), std::out_of_range);
}

struct PortRaceCase {
    int race;
    std::vector<std::string> parts; // between start and finish
};

class PortRaceParts : public ::testing::TestWithParam<PortRaceCase> { };

// One body serves both suites below, because ConfigurationFor itself picks the table or the draws
// by race number. The expected list is built around the parts, as the early races are shorter:
// race 1 is Start, E4, Finish, and race 2 has two parts between the gates.
TEST_P(PortRaceParts, AreTheTableOrTheDrawsBetweenStartAndFinish)
{
    SeaPortTrackLocation plan = Plan();
    std::vector<std::string> expected{"Start"};
    expected.insert(expected.end(), GetParam().parts.begin(), GetParam().parts.end());
    expected.push_back("Finish");
    EXPECT_EQ(plan.ConfigurationFor(GetParam().race), expected);
}

// The highest indices used here are E6, M7 and H1, so arrays of 7, 8 and 2 parts are just large
// enough for no part to be left out.
INSTANTIATE_TEST_SUITE_P(Beginners, PortRaceParts,
    ::testing::Values(PortRaceCase{1, {"E4"}}, PortRaceCase{2, {"E2", "E1"}}, PortRaceCase{3, {"E1", "E0", "E2"}},
        PortRaceCase{4, {"E3", "E2", "E5"}}, PortRaceCase{5, {"M0", "E3", "M3"}}, PortRaceCase{6, {"M4", "E5", "M7"}},
        PortRaceCase{7, {"E4", "M3", "E0"}}, PortRaceCase{8, {"E6", "E2", "M6"}}, PortRaceCase{9, {"H1", "E5", "M1"}}));

// Drawn with the same independent Python program as the raw values, for
// arrays of 7 easy, 8 medium and 2 hard parts. Every race here but 11 has a
// first draw above 48835, so its part seeds wrap past the int limit.
INSTANTIATE_TEST_SUITE_P(Generated, PortRaceParts,
    ::testing::Values(PortRaceCase{10, {"H1", "H0", "M3"}}, PortRaceCase{11, {"E5", "M3", "H0"}},
        PortRaceCase{12, {"H0", "M5", "E0"}}, PortRaceCase{13, {"E0", "H0", "M5"}},
        PortRaceCase{50, {"E5", "H0", "M3"}}, PortRaceCase{100, {"E5", "H0", "M2"}},
        PortRaceCase{299, {"E0", "H0", "M5"}}));

TEST(TrackConfigGeneratorTest, RaceTwelveIsTheSameTrackWhateverWasDrawnBefore)
{
    SeaPortTrackLocation plan = Plan();
    const std::vector<std::string> first = plan.ConfigurationFor(12);
    Engine::Random game(77);
    for (int i = 0; i < 100; ++i)
        game.Range(0, 1000);
    // Seeded with the race number itself and moved on by one draw. If instances shared any state,
    // the second track for race 12 would start from a different place.
    SubtractiveRandom other(12);
    other.NextRaw();
    plan.ConfigurationFor(13);
    plan.ConfigurationFor(300);
    EXPECT_EQ(plan.ConfigurationFor(12), first);
    EXPECT_EQ(SeaPortTrackLocation(Plan()).ConfigurationFor(12), first) << "another plan with the same parts";
}

TEST(TrackConfigGeneratorTest, TheLogAidWritesTheDrawnChoices)
{
    const TrackConfigGenerator generator = Plan().Generator;
    Engine::LogCapture log;
    EXPECT_EQ(generator.GetForTest(12), "Race: 12: |  Hard_0 | Medium_5 | Easy_0 |");
    // A difficulty may come up twice in a race, here Medium with indices 1 and 6, since each part
    // draws its own.
    EXPECT_EQ(generator.GetForTest(300), "Race: 300: |  Easy_3 | Medium_1 | Medium_6 |");
    EXPECT_TRUE(log.Contains("Race: 12: |  Hard_0 | Medium_5 | Easy_0 |"));
}

TEST(TrackConfigGeneratorTest, ArgumentsOutsideTheTablesAreRefusedByName)
{
    TrackConfigGenerator generator = Plan().Generator;
    // Turns a refusal into its text. A call that does not throw gives "nothing thrown", which
    // fails the comparison readably, and an exception of another type is not caught and fails the
    // test.
    auto message = [](auto call) -> std::string {
        try {
            call();
        } catch (const std::out_of_range& error) {
            return error.what();
        }
        return "nothing thrown";
    };
    for (int difficulty : {-1, 3})
        EXPECT_EQ(message([&] { generator.PartsOf(difficulty); }), "difficulty: Difficulty doesn't exist");
    EXPECT_EQ(message([&] { generator.GetBeginnerFor(10); }), "race: Race number is too high for beginner track");
    // A race below 1 has its own message, apart from the one for a race past the table.
    EXPECT_EQ(message([&] { generator.GetBeginnerFor(0); }), "race: Race number starts at 1");
    for (int type : {-1, 3})
        EXPECT_EQ(message([&] { TrackConfigGenerator::DifficultyName(type); }), "type: Difficulty doesn't exist");
    // Compares addresses, not contents: PartsOf must hand out the member array itself, so that
    // changes made through the reference reach the generator.
    EXPECT_EQ(&generator.PartsOf(2), &generator.HardParts);
}

TEST(TrackConfigGeneratorTest, AnEmptyArrayCostsItsPartsNotTheRace)
{
    SeaPortTrackLocation plan = Plan();
    // With full arrays race 10 is H1, H0, M3. With no hard parts the index draw becomes Next(0),
    // which is 0, so the log names Hard part 0. M3 stays as it was, because every part has its own
    // seed and a missing one does not shift the others.
    plan.Generator.HardParts.clear();
    Engine::LogCapture log;
    EXPECT_EQ(plan.ConfigurationFor(10), (std::vector<std::string>{"Start", "M3", "Finish"}));
    EXPECT_TRUE(log.Contains("Port race 10: no Hard part 0 (the plan has 0); left out"));
    EXPECT_EQ(plan.ConfigurationFor(9), (std::vector<std::string>{"Start", "E5", "M1", "Finish"}));
}

TEST(TrackConfigGeneratorTest, TheBeginnersTableReachesItsMinimumCounts)
{
    // Each count is the table's highest index plus one: E6 needs 7 easy parts, M7 needs 8 medium
    // ones and H1 needs 2 hard ones.
    EXPECT_EQ(TrackConfigGenerator::MinimumCountOf(0), 7);
    EXPECT_EQ(TrackConfigGenerator::MinimumCountOf(1), 8);
    EXPECT_EQ(TrackConfigGenerator::MinimumCountOf(2), 2);
}

TEST(SeaPortTrackLocationTest, LevelRulesAreTheSameAtEveryLevelButTheDrivers)
{
    SeaPortTrackLocation plan;
    // Runs through levels 1 to 22 and 69 to 71, and skips those between.
    for (int level = 1; level <= 71; ++level) {
        if (level > 22 && level < 69)
            continue;
        SCOPED_TRACE("level " + std::to_string(level));
        // The field grows with the level up to five: level 3 has 3 drivers, level 5 and later have
        // 5.
        EXPECT_EQ(plan.DriversNumberFor(level), std::min(level, 5));
        EXPECT_FLOAT_EQ(plan.RoadWithFor(level), 18.0f);
        EXPECT_FALSE(plan.IsRoadWidthAppliedFor(level));
        EXPECT_EQ(plan.EnvironmentLevelFor(level), level);
        EXPECT_FALSE(plan.IsBonus(level));
        EXPECT_FALSE(plan.IsPlatformBonus(level));
        EXPECT_FALSE(plan.IsRequiredCoinsFor(level));
        EXPECT_FALSE(plan.IsRequiredCheckpointsFor(level));
        EXPECT_FALSE(plan.IsRequiredBordersFor(level));
    }
    EXPECT_EQ(plan.DriversNumberFor(0), 1) << "the player always races";
    EXPECT_FLOAT_EQ(plan.MaxSpeedBoost(), 0.7f);
    EXPECT_FALSE(plan.RivalSlowdownAllowed());
    EXPECT_FALSE(plan.SpeedDifficultyApplied());
    EXPECT_FLOAT_EQ(plan.PerformanceMultiplier(), 0.75f);
}

} // namespace
} // namespace CodeBase::Logic::Track
