/*
 * Checks the plan's countdown delays and start times with three rivals and with none.
 */
#include "trials/StaggeredStart.h"

#include <gtest/gtest.h>

namespace CodeBase::Trials {
namespace {

TEST(StaggeredStartTest, RivalsLeaveOneAfterAnotherAheadOfThePlayer)
{
    const Race::RaceStartPlan plan = StaggeredStart().PlanFor(3, 1.0f);
    // 8.5 s split over three counts, about 2.83 s each.
    const float t = (3 * 2.5f + 1.0f) / 3.0f;
    EXPECT_FLOAT_EQ(plan.DelayBefore(3), 0.0f);
    EXPECT_FLOAT_EQ(plan.DelayBefore(2), t);
    EXPECT_FLOAT_EQ(plan.DelayBefore(1), t);
    EXPECT_FLOAT_EQ(plan.DelayBefore(0), t);
    EXPECT_FLOAT_EQ(plan.DelayBefore(-1), 0.8f);
    EXPECT_EQ(plan.PlayerStartCount(), 0);
    EXPECT_NEAR(plan.PlayerStart(), 8.5f, 1e-4f);
    // Each start is the player's 8.5 s minus that rival's lead: 7.5, 5 and 2.5 s.
    EXPECT_NEAR(plan.RivalStart(2), 1.0f, 1e-4f);
    EXPECT_NEAR(plan.RivalStart(1), 3.5f, 1e-4f);
    EXPECT_NEAR(plan.RivalStart(0), 6.0f, 1e-4f);
}

TEST(StaggeredStartTest, WithoutRivalsThePlayerStartsAfterTheShownTime)
{
    const Race::RaceStartPlan plan = StaggeredStart().PlanFor(0, 1.0f);
    // With no gaps to fit in, the shown time alone is split in three.
    EXPECT_NEAR(plan.DelayBefore(2), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(plan.PlayerStart(), 1.0f, 1e-5f);
    EXPECT_EQ(plan.RivalsCount(), 0);
}

} // namespace
} // namespace CodeBase::Trials
