#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace Engine {
namespace {

// Frozen from the documented algorithm (and checked against an
// independent implementation of it when first written). A change here
// means clients no longer build the same track from the same seed.
TEST(Random, GoldenSequences)
{
    const struct {
        int seed;
        std::uint32_t raw[6];
        int ranged[6];
        float floats[4];
    } goldens[] = {
        {0, {0xFB9D56BFu, 0x1C1B4895u, 0x76E71827u, 0xDCC6535Fu, 0xCDFFCED6u, 0x0B66681Cu}, {26, 67, 59, 62, 58, 84},
            {-0.358945847f, -2.78214192f, -0.984665394f, 2.03085732f}},
        {12345, {0x151397D9u, 0xBBBED461u, 0xD302876Bu, 0x91C9E01Au, 0x18ED00A5u, 0x55BDC205u}, {57, 29, 23, 53, 4, 90},
            {1.49574554f, 2.88538766f, 2.89003873f, 1.07966256f}},
    };
    for (const auto& g : goldens) {
        SCOPED_TRACE(g.seed);
        Random r(g.seed);
        for (std::uint32_t expected : g.raw)
            EXPECT_EQ(r.NextUInt(), expected);
        for (int expected : g.ranged)
            EXPECT_EQ(r.Range(0, 100), expected);
        for (float expected : g.floats)
            EXPECT_EQ(r.Range(-3.3f, 3.3f), expected); // exact, not near
    }
}

TEST(Random, IntegerRangeBounds)
{
    const struct {
        int min, max;
    } cases[] = {
        {0, 1},
        {0, 2},
        {-1, 35},
        {-5, -2},
        {10, 17},
        {INT_MIN, INT_MAX},
        {INT_MAX - 1, INT_MAX},
        {0, 3},
    };
    Random r(99);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int n = r.Range(c.min, c.max);
            ASSERT_GE(n, c.min);
            ASSERT_LT(n, c.max);
            seen.insert(n);
        }
        const long long span = static_cast<long long>(c.max) - c.min;
        if (span <= 40) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span); // every value turns up
        }
    }
    // An empty or reversed range gives its minimum and draws nothing.
    const Random::State before = r.GetState();
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, -3), 5);
    EXPECT_EQ(r.GetState(), before);
}

TEST(Random, FloatRangeIsClosedAndTakesEitherOrder)
{
    Random r(7);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float forward = r.Range(-3.3f, 3.3f);
        ASSERT_GE(forward, -3.3f);
        ASSERT_LE(forward, 3.3f);
        const float reversed = r.Range(10.0f, 2.0f);
        ASSERT_GE(reversed, 2.0f);
        ASSERT_LE(reversed, 10.0f);
    }
    EXPECT_EQ(r.Range(4.5f, 4.5f), 4.5f);
}

TEST(Random, StateSaveAndRestoreRepeatsTheSequence)
{
    Random r(2024);
    r.Range(0, 10);
    const Random::State saved = r.GetState();
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(r.NextUInt());

    Random other(1);
    other.SetState(saved);
    for (std::uint32_t expected : first)
        EXPECT_EQ(other.NextUInt(), expected);

    r.InitState(2024);
    Random fresh(2024);
    EXPECT_EQ(r.GetState(), fresh.GetState());
    EXPECT_NE(Random(1).GetState(), Random(2).GetState());

    // The all-zero state would repeat zero for ever; it is refused.
    Random stuck;
    stuck.SetState({});
    EXPECT_EQ(stuck.GetState(), Random(0).GetState());
}

} // namespace
} // namespace Engine
