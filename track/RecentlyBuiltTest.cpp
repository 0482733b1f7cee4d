#include "track/detail/RecentlyBuilt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace CodeBase::Logic::Track {
namespace {

TEST(RecentlyBuilt, KeepsTheFewAskedForLatestAndBuildsTheRestAgain)
{
    detail::RecentlyBuilt<int, std::string> kept(2);
    int builds = 0;
    const auto ask = [&](int key) {
        return kept.For(key, [&] {
            ++builds;
            return "built " + std::to_string(key);
        });
    };
    EXPECT_EQ(ask(1), "built 1");
    EXPECT_EQ(ask(2), "built 2");
    EXPECT_EQ(ask(1), "built 1");
    EXPECT_EQ(builds, 2) << "both kept";
    ask(3); // makes room by dropping 2, asked for longest ago
    EXPECT_EQ(builds, 3);
    ask(1);
    EXPECT_EQ(builds, 3);
    ask(2);
    EXPECT_EQ(builds, 4);

    // A build that throws keeps what was kept.
    EXPECT_THROW(kept.For(9, []() -> std::string { throw std::runtime_error("no"); }), std::runtime_error);
    ask(2);
    ask(1);
    EXPECT_EQ(builds, 4);
}

} // namespace
} // namespace CodeBase::Logic::Track
