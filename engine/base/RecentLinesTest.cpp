/*
 * Checks that old lines are dropped in batches while the newest stay in order.
 */
#include "engine/base/RecentLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RecentLinesTest, KeepsEveryLineUntilTheLimitThenTheNewestInOrder)
{
    Engine::RecentLines lines(3);
    for (const char* line : {"a", "b", "c", "d", "e"})
        lines.Add(line);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));

    for (int i = 0; i < 10000; ++i) {
        lines.Add(std::to_string(i));
        // With a keep of 3, adding to 6 lines first erases 4, then appends, leaving 3; the size
        // therefore moves between 3 and 6.
        ASSERT_LE(lines.Lines().size(), 6u);
        ASSERT_GE(lines.Lines().size(), 3u);
        ASSERT_EQ(lines.Lines().back(), std::to_string(i));
    }
    const std::vector<std::string>& kept = lines.Lines();
    EXPECT_EQ(std::vector<std::string>(kept.end() - 3, kept.end()), (std::vector<std::string>{"9997", "9998", "9999"}));
}
