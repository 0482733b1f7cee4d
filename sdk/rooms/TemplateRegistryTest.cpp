/*
 * Checks that template JSON is either read completely or refused with an explanation, and that the
 * token buckets hold their limits. Time is passed to the limiters as plain millisecond numbers, so
 * the rate tests simulate seconds without waiting.
 */
#include "sdk/rooms/TemplateRegistry.h"
#include "sdk/rooms/RateLimiter.h"

#include <gtest/gtest.h>

using namespace Sdk::Rooms;

namespace {

TEST(TemplateRegistryTest, ReadsTemplatesFromJson)
{
    const auto registry = TemplateRegistry::FromJson(R"({"templates": [
        {"id": 1, "name": "Car", "blocks": [59], "perPlayerCap": 4,
         "rpcs": [{"component": 0, "call": 1, "argumentWords": 1}]},
        {"id": 2, "name": "RaceState", "blocks": [17]}]})");
    ASSERT_TRUE(registry);
    ASSERT_EQ(registry->Templates().size(), 2u);
    EXPECT_EQ(registry->Find(1)->blockWords, std::vector<std::uint16_t>{59});
    EXPECT_EQ(registry->Find(1)->perPlayerCap, 4);
    // The second template leaves out the cap and must get the default from the struct.
    EXPECT_EQ(registry->Find(2)->perPlayerCap, 1);
    ASSERT_NE(registry->FindRpc(1, 0, 1), nullptr);
    EXPECT_EQ(registry->FindRpc(1, 0, 1)->argumentWords, 1);
    // The same component and call numbers exist only in template 1, so calls must not leak between
    // templates.
    EXPECT_EQ(registry->FindRpc(2, 0, 1), nullptr);
    EXPECT_EQ(registry->Find(3), nullptr);
}

TEST(TemplateRegistryTest, RefusesMalformedOrOutOfRangeTexts)
{
    // Some cases are valid JSON with a wrong shape; others sit just past a limit, such as 257
    // words in a block or nine blocks.
    const char* cases[] = {
        "",
        "[]",
        R"({"templates": {}})",
        R"({"templates": [{"name": "no id"}]})",
        R"({"templates": [{"id": 0}]})",
        R"({"templates": [{"id": -1}]})",
        R"({"templates": [{"id": 1}, {"id": 1}]})",
        R"({"templates": [{"id": 1, "blocks": [0]}]})",
        R"({"templates": [{"id": 1, "blocks": [257]}]})",
        R"({"templates": [{"id": 1, "blocks": [1,1,1,1,1,1,1,1,1]}]})",
        R"({"templates": [{"id": 1, "blocks": "59"}]})",
        R"({"templates": [{"id": 1, "rpcs": [{"component": 0, "call": 1, "argumentWords": 65}]}]})",
        R"({"templates": [{"id": 1, "rpcs": [{"component": 0, "call": 1}]}]})",
        R"({"templates": [{"id": 1, "perPlayerCap": 0}]})",
        R"({"templates": [{"id": 1.5}]})",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(TemplateRegistry::FromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(RateLimiterTest, AllowsABurstThenTheSteadyRate)
{
    TokenBucket bucket(4, 2, 0);
    int allowed = 0;
    for (int ms = 0; ms <= 3000; ++ms) {
        for (int k = 0; k < 10; ++k)
            allowed += bucket.TryTake(ms) ? 1 : 0;
    }
    // Ten attempts in every millisecond keep demand far above supply, so the count shows the limit
    // alone: 4 tokens at the start plus 2 per second over 3 seconds gives 10.
    EXPECT_EQ(allowed, 4 + 2 * 3);
}

TEST(RateLimiterTest, KeysAreLimitedApartAndTheTableStaysBounded)
{
    // One token per key, one more per second, and room for three keys.
    KeyedRateLimiter limiter(1, 1, 3);
    EXPECT_TRUE(limiter.TryTake("a", 0));
    EXPECT_FALSE(limiter.TryTake("a", 0));
    EXPECT_TRUE(limiter.TryTake("b", 0));
    EXPECT_TRUE(limiter.TryTake("c", 0));
    EXPECT_FALSE(limiter.TryTake("d", 0)) << "a full table refuses new keys";
    // After five seconds the buckets of a, b and c are full again, so dropping them loses no state
    // and makes room for d.
    EXPECT_TRUE(limiter.TryTake("d", 5000)) << "until refilled buckets are forgotten";
    EXPECT_LE(limiter.Keys(), 3u);
}

} // namespace
