/*
 * Pins down the track plan race by race and level by level. A plan filled with short readable
 * names lets each case spell out its expected parts: three groups of cases, for the beginners'
 * table, every fifth race and the calculated rest, feed one parameterised test. Separate tests
 * cover absent parts, race numbers below one, minimum array sizes and the level rules. Each test
 * builds its own plan, so shortening an array affects no other test.
 */
#include "track/SkyCityTrackLocation.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace CodeBase::Logic::Track {
namespace {

// Numbers the names from 0, so the number in a name is its index in the array: Names("H", 3) gives
// H0, H1, H2, and a count of 0 gives an empty array.
std::vector<std::string> Names(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

// Arrays of readable names ("SE0", "BL7"); the bonus-long array is as short
// as the races it must wrap around in.
SkyCityTrackLocation Plan()
{
    SkyCityTrackLocation plan;
    plan.StartPart = "Start";
    plan.FinishPart = "Finish";
    plan.SuperEasyParts = Names("SE", 9);
    plan.EasyParts = Names("E", 6);
    plan.MediumParts = Names("M", 9);
    plan.HardParts = Names("H", 3);
    // Seven platform parts make race 150 wrap: it is the tenth multiple of 15, so index 9, and 9
    // mod 7 gives BP2, followed by BP3.
    plan.BonusPlatformParts = Names("BP", 7);
    // Race 65 is the ninth multiple of five that is not one of 15, so its index 8 wraps to BL0
    // with the eight parts here.
    plan.BonusLongParts = Names("BL", 8);
    return plan;
}

struct RaceCase {
    int race;
    std::vector<std::string> parts; // between start and finish
};

class SkyCityRaceParts : public ::testing::TestWithParam<RaceCase> { };

TEST_P(SkyCityRaceParts, AreTheTableEntriesBetweenStartAndFinish)
{
    SkyCityTrackLocation plan = Plan();
    std::vector<std::string> expected{"Start"};
    expected.insert(expected.end(), GetParam().parts.begin(), GetParam().parts.end());
    expected.push_back("Finish");
    EXPECT_EQ(plan.ConfigurationFor(GetParam().race), expected);
}

// Races 1 to 19 without the multiples of five, which the Bonus group covers. These indices are
// fixed rather than wrapped, so a longer array must not change which part a race names.
INSTANTIATE_TEST_SUITE_P(Beginners, SkyCityRaceParts,
    ::testing::Values(RaceCase{1, {"SE0"}}, RaceCase{2, {"SE1"}}, RaceCase{3, {"SE2"}}, RaceCase{4, {"SE3"}},
        RaceCase{6, {"SE4"}}, RaceCase{7, {"SE5"}}, RaceCase{8, {"SE6", "SE4"}}, RaceCase{9, {"SE7", "SE8"}},
        RaceCase{11, {"E3"}}, RaceCase{12, {"E4", "E5"}}, RaceCase{13, {"M0", "M2"}}, RaceCase{14, {"M6", "M1"}},
        RaceCase{16, {"M7", "M8"}}, RaceCase{17, {"M3", "H1"}}, RaceCase{18, {"H2", "M5"}},
        RaceCase{19, {"M0", "M6"}}));

// Every fifth race, the beginners' ones included; 55 and 65 run past the
// eight bonus-long parts and wrap around to the front.
INSTANTIATE_TEST_SUITE_P(Bonus, SkyCityRaceParts,
    ::testing::Values(RaceCase{5, {"BL0"}}, RaceCase{10, {"BL1", "BL2"}}, RaceCase{15, {"BP0"}},
        RaceCase{20, {"BL2", "BL3", "BL4"}}, RaceCase{25, {"BL3", "BL4", "BL5"}}, RaceCase{30, {"BP1"}},
        RaceCase{35, {"BL4", "BL5", "BL6"}}, RaceCase{40, {"BL5", "BL6"}}, RaceCase{45, {"BP2"}},
        RaceCase{50, {"BL6", "BL7"}}, RaceCase{55, {"BL7", "BL0"}}, RaceCase{60, {"BP3", "BP4"}},
        RaceCase{65, {"BL0", "BL1", "BL2"}}, RaceCase{105, {"BP6"}}, RaceCase{150, {"BP2", "BP3"}}));

// Race 21 takes M22, E22, H25, each wrapped by its array's size (9, 6, 3).
INSTANTIATE_TEST_SUITE_P(Generated, SkyCityRaceParts,
    ::testing::Values(RaceCase{21, {"M4", "E4", "H1"}}, RaceCase{22, {"H0", "H1", "M7"}},
        RaceCase{23, {"H1", "E0", "H0"}}, RaceCase{24, {"M7", "H0", "M0"}}, RaceCase{299, {"H1", "E0", "H0"}},
        // Near the int limit the indices are still worked out without overflow.
        RaceCase{2147483647, {"H0", "E2", "H2"}}));

// Shortened arrays show the two ways an index is treated. Table races 16 and 17 drop an index the
// array lacks, while the generated race 22 wraps by the current size: with four medium parts its
// M7 becomes M1. The empty hard array leaves nothing to wrap to, so both hard parts of race 22 go.
TEST(SkyCityTrackLocationTest, APartTheArraysCannotGiveIsLeftOutWithALogLine)
{
    SkyCityTrackLocation plan = Plan();
    plan.HardParts.clear();
    plan.MediumParts.resize(4);
    Engine::LogCapture log;
    EXPECT_EQ(plan.ConfigurationFor(17), (std::vector<std::string>{"Start", "M3", "Finish"}));
    EXPECT_TRUE(log.Contains("SkyCity race 17: no Hard part 1 (the plan has 0); left out"));
    EXPECT_EQ(plan.ConfigurationFor(16), (std::vector<std::string>{"Start", "Finish"}));
    EXPECT_EQ(plan.ConfigurationFor(22), (std::vector<std::string>{"Start", "M1", "Finish"}));
}

TEST(SkyCityTrackLocationTest, ARaceBelowOneHasNoTrack)
{
    SkyCityTrackLocation plan = Plan();
    // 0 and -5 are multiples of five and -7 is not, so numbers of both the bonus and the ordinary
    // kind must be refused.
    for (int race : {0, -5, -7}) {
        try {
            plan.ConfigurationFor(race);
            ADD_FAILURE() << race;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), ("race: Race number starts at 1, got " + std::to_string(race)).c_str());
        }
    }
}

// Each of the first four minimums is the highest index in the beginners' table plus one: SE8, E5,
// M8 and H2 give 9, 6, 9 and 3. Bonus indices wrap, so one part is enough there.
TEST(SkyCityTrackLocationTest, TheBeginnersTableReachesItsMinimumCounts)
{
    EXPECT_EQ(SkyCityTrackLocation::MinimumCountOf(PartType::SuperEasy), 9);
    EXPECT_EQ(SkyCityTrackLocation::MinimumCountOf(PartType::Easy), 6);
    EXPECT_EQ(SkyCityTrackLocation::MinimumCountOf(PartType::Medium), 9);
    EXPECT_EQ(SkyCityTrackLocation::MinimumCountOf(PartType::Hard), 3);
    EXPECT_EQ(SkyCityTrackLocation::MinimumCountOf(PartType::BonusPlatform), 1);
    EXPECT_EQ(SkyCityTrackLocation::MinimumCountOf(PartType::BonusLong), 1);
}

struct LevelRules {
    int level;
    bool bonus;
    bool platform;
    int drivers;
    float width;
    bool checkpoints;
    bool borders;
    bool coins;
};

// Rows sit on both sides of the steps in the rules. On ordinary levels from 16 the width is 42
// minus the level until it reaches 20: level 19 gives 23, level 22 gives 20, and 69 stays at 20.
// Bonus rows have one driver, and coins go with the bonus rows that are not platform ones.
TEST(SkyCityTrackLocationTest, LevelRulesFollowTheLevelNumber)
{
    const LevelRules table[] = {
        {1, false, false, 1, 26.5f, false, true, false},
        {2, false, false, 1, 26.5f, false, true, false},
        {3, false, false, 2, 26.5f, false, true, false},
        {4, false, false, 2, 26.5f, false, true, false},
        {5, true, false, 1, 26.0f, false, true, true},
        {6, false, false, 2, 26.5f, false, true, false},
        {7, false, false, 2, 26.5f, false, true, false},
        {8, false, false, 2, 26.5f, false, true, false},
        {9, false, false, 2, 26.5f, false, true, false},
        {10, true, false, 1, 26.0f, false, true, true},
        {11, false, false, 2, 26.5f, true, false, false},
        {12, false, false, 3, 26.5f, true, false, false},
        {13, false, false, 3, 26.5f, true, false, false},
        {14, false, false, 3, 26.5f, true, false, false},
        {15, true, true, 1, 19.5f, false, true, false},
        {16, false, false, 3, 26.0f, true, false, false},
        {17, false, false, 3, 25.0f, true, false, false},
        {18, false, false, 3, 24.0f, true, false, false},
        {19, false, false, 3, 23.0f, true, false, false},
        {20, true, false, 1, 26.0f, false, true, true},
        {21, false, false, 4, 21.0f, true, false, false},
        {22, false, false, 4, 20.0f, true, false, false},
        {69, false, false, 4, 20.0f, true, false, false},
        {70, true, false, 1, 26.0f, false, true, true},
        {71, false, false, 5, 20.0f, true, false, false},
        {90, true, true, 1, 19.5f, false, true, false},
    };
    // No parts are filled in: the level rules must answer without them.
    SkyCityTrackLocation plan;
    for (const LevelRules& rules : table) {
        SCOPED_TRACE("level " + std::to_string(rules.level));
        EXPECT_EQ(plan.IsBonus(rules.level), rules.bonus);
        EXPECT_EQ(plan.IsPlatformBonus(rules.level), rules.platform);
        EXPECT_EQ(plan.DriversNumberFor(rules.level), rules.drivers);
        EXPECT_FLOAT_EQ(plan.RoadWithFor(rules.level), rules.width);
        EXPECT_EQ(plan.IsRequiredCheckpointsFor(rules.level), rules.checkpoints);
        EXPECT_EQ(plan.IsRequiredBordersFor(rules.level), rules.borders);
        EXPECT_EQ(plan.IsRequiredCoinsFor(rules.level), rules.coins);
        EXPECT_TRUE(plan.IsRoadWidthAppliedFor(rules.level));
        EXPECT_EQ(plan.EnvironmentLevelFor(rules.level), rules.level);
    }
    EXPECT_FLOAT_EQ(plan.MaxSpeedBoost(), 0.8f);
    EXPECT_TRUE(plan.RivalSlowdownAllowed());
    EXPECT_TRUE(plan.SpeedDifficultyApplied());
    EXPECT_FLOAT_EQ(plan.PerformanceMultiplier(), 0.85f);
}

} // namespace
} // namespace CodeBase::Logic::Track
