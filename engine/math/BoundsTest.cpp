/*
 * Checks how boxes grow and how they answer containment, distance and overlap queries. The first
 * test grows a single box step by step, so each expectation builds on the calls before it.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Bounds, EncapsulateGrowsToHoldPointsAndBoxes)
{
    // The second argument is the full size, so this box runs from -1 to 1 on each axis.
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(b.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 1));
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    // This box spans 9.5 to 10.5 in y and already fits in x and z, so only the top of b moves.
    b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
    EXPECT_EQ(b.Max(), Vector3(3, 10.5f, 1));
    EXPECT_EQ(b.Size(), Vector3(4, 11.5f, 2));
    b.Encapsulate(Vector3(0, 0, 0)); // already inside: nothing changes
    EXPECT_EQ(b.Max(), Vector3(3, 10.5f, 1));
}

TEST(Bounds, ContainmentDistanceAndOverlap)
{
    const Bounds b = Bounds::FromMinMax({0, 0, 0}, {2, 4, 6});
    const struct {
        Vector3 point;
        bool inside;
        Vector3 closest;
        float sqrDistance;
    } cases[] = {
        {{1, 1, 1}, true, {1, 1, 1}, 0},
        {{2, 4, 6}, true, {2, 4, 6}, 0}, // corners count
        {{3, 1, 1}, false, {2, 1, 1}, 1},
        {{-1, 5, 8}, false, {0, 4, 6}, 1 + 1 + 4},
    };
    // The last case lies outside on all three axes, by 1, 1 and 2, which gives a squared distance
    // of 1 + 1 + 4 = 6.
    for (const auto& c : cases) {
        EXPECT_EQ(b.Contains(c.point), c.inside);
        EXPECT_EQ(b.ClosestPoint(c.point), c.closest);
        EXPECT_FLOAT_EQ(b.SqrDistance(c.point), c.sqrDistance);
    }
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({2, 4, 6}, {3, 5, 7}))); // touching
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({-1, -1, -1}, {9, 9, 9})));
    // One separated axis is enough to rule out overlap: x here, z in the next check.
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({2.1f, 0, 0}, {3, 1, 1})));
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({0, 0, -2}, {1, 1, -0.5f})));
}

} // namespace
} // namespace Engine
