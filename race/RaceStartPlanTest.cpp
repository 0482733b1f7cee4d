// Start plans: when the player's car goes, when each rival goes.

#include <gtest/gtest.h>

#include <stdexcept>

#include "race/RaceModeRules.h"
#include "race/RaceStartPlan.h"
#include "race/TogetherStart.h"

namespace {

using CodeBase::Race::RaceStartPlan;

// One row: the count that releases the player and the seconds expected before it.
struct PlayerStartCase {
    int playerStartCount;
    float playerStart;
};

class PlayerStartOfFiveEvenTicks : public ::testing::TestWithParam<PlayerStartCase> { };

TEST_P(PlayerStartOfFiveEvenTicks, SumsTheDelaysUpToThePlayersCount)
{
    // The empty lead list shows that the player's start does not depend on rivals.
    const RaceStartPlan plan({0.8f, 0.8f, 0.8f, 0.8f, 0.8f}, {}, GetParam().playerStartCount);
    EXPECT_NEAR(plan.PlayerStart(), GetParam().playerStart, 1e-5f);
}

// Covers both ends of the countdown: count 3 waits one delay, 0.8 s, and count -1 waits all five,
// 4.0 s.
INSTANTIATE_TEST_SUITE_P(Counts, PlayerStartOfFiveEvenTicks,
    ::testing::Values(PlayerStartCase{2, 1.6f}, PlayerStartCase{3, 0.8f}, PlayerStartCase{-1, 4.0f}));

TEST(RaceStartPlan, ARivalWithALeadStartsThatMuchBeforeThePlayer)
{
    const RaceStartPlan plan({0.8f, 0.8f, 0.8f, 0.8f, 0.8f}, {0.0f, 0.5f}, 2);
    EXPECT_FALSE(plan.StartsAhead(0));
    EXPECT_FLOAT_EQ(plan.RivalStart(0), plan.PlayerStart());
    EXPECT_TRUE(plan.StartsAhead(1));
    // The player starts at 1.6 s, and the 0.5 s lead brings this rival to 1.1 s.
    EXPECT_NEAR(plan.RivalStart(1), 1.1f, 1e-5f);
    // A rival the plan does not know starts with the player.
    EXPECT_FALSE(plan.StartsAhead(7));
    // A negative index takes the same path as one past the end.
    EXPECT_FLOAT_EQ(plan.RivalStart(-1), plan.PlayerStart());
}

TEST(RaceStartPlan, DelaysAreReadByCountAndBrokenValuesWaitNothing)
{
    // The slots follow the counts 3 to -1, so the negative delay belongs to count 1 and the NaN to
    // count -1. The lead of -1 becomes no lead.
    const RaceStartPlan plan({0.1f, 0.2f, -3.0f, 0.4f, std::numeric_limits<float>::quiet_NaN()}, {-1.0f}, 3);
    EXPECT_FLOAT_EQ(plan.DelayBefore(3), 0.1f);
    EXPECT_FLOAT_EQ(plan.DelayBefore(2), 0.2f);
    EXPECT_FLOAT_EQ(plan.DelayBefore(1), 0.0f);
    EXPECT_FLOAT_EQ(plan.DelayBefore(-1), 0.0f);
    EXPECT_FALSE(plan.StartsAhead(0));
    // 4 and -2 lie just outside the two ends of the range.
    EXPECT_THROW(plan.DelayBefore(4), std::out_of_range);
    EXPECT_THROW(plan.DelayBefore(-2), std::out_of_range);
    EXPECT_THROW(RaceStartPlan({}, {}, 4), std::invalid_argument);
}

TEST(TogetherStart, ReleasesEveryCarAtTheTwoAfterOnePointSixSeconds)
{
    const RaceStartPlan plan = CodeBase::Race::TogetherStart().PlanFor(4, 1.0f);
    EXPECT_EQ(plan.PlayerStartCount(), 2);
    EXPECT_NEAR(plan.PlayerStart(), 1.6f, 1e-5f);
    EXPECT_EQ(plan.RivalsCount(), 4);
    // No rival has a lead, so all four share the player's release time.
    for (int rival = 0; rival < 4; ++rival)
        EXPECT_FALSE(plan.StartsAhead(rival));
    // With each wait at 0.8 s, the 1.6 s above is the sum of the first two.
    for (const int count : RaceStartPlan::Counts)
        EXPECT_FLOAT_EQ(plan.DelayBefore(count), 0.8f);
}

TEST(RaceModeRules, WithoutAScheduleTheCarsStartTogether)
{
    const CodeBase::Race::RaceModeRules rules(true, true, nullptr);
    // An assertion, because the next line dereferences the schedule.
    ASSERT_NE(rules.StartSchedule, nullptr);
    // The null schedule passed in is replaced by one with the same 1.6 s start as TogetherStart.
    EXPECT_NEAR(rules.StartSchedule->PlanFor(1, 1.0f).PlayerStart(), 1.6f, 1e-5f);
    EXPECT_NE(CodeBase::Race::RaceModeRules().StartSchedule, nullptr);
}

} // namespace
