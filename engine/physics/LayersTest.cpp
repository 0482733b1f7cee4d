/*
 * Tests the layer name table without a physics world: names are added, looked up, masked and
 * cleared, then bad names and a full table are refused.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/physics/Layers.h"

namespace Engine {
namespace {

TEST(LayersTest, NamesAreDataAroundAFixedDefault)
{
    Layers layers;
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    EXPECT_EQ(layers.Add("Road"), 1);
    EXPECT_EQ(layers.Add("Road"), 1) << "adding a known name returns its layer";
    EXPECT_TRUE(layers.Set(9, "OpponentCar"));
    EXPECT_EQ(layers.NameToLayer("OpponentCar"), 9);
    EXPECT_EQ(layers.LayerToName(9), "OpponentCar");
    EXPECT_EQ(layers.GetMask({"Road", "OpponentCar", "Nope"}), (1u << 1) | (1u << 9));
    EXPECT_EQ(layers.NameToLayer("Nope"), -1);
    layers.Clear(9);
    EXPECT_EQ(layers.NameToLayer("OpponentCar"), -1);
}

TEST(LayersTest, BadNamingIsRefusedWithALogLine)
{
    LogCapture log;
    Layers layers;
    layers.Set(3, "Road");
    struct Case {
        int layer;
        const char* name;
    };
    // The first three numbers lie outside 1..31; layer 4 is valid, but gets an empty name and then
    // one layer 3 holds.
    for (const Case& c : {Case{0, "Ground"}, Case{32, "Far"}, Case{-1, "Neg"}, Case{4, ""}, Case{4, "Road"}})
        EXPECT_FALSE(layers.Set(c.layer, c.name)) << c.layer << " " << c.name;
    EXPECT_EQ(layers.LayerToName(0), "Default");
    EXPECT_EQ(layers.LayerToName(4), "");
    EXPECT_TRUE(log.Contains("already layer 3"));

    // With 0 and 3 taken, 30 layers are free: L0 gets 1, L2 skips to 4 and L29 gets 31, so L30 and
    // L31 already fail.
    for (int i = 0; i < Layers::Count; ++i)
        layers.Add("L" + std::to_string(i));
    EXPECT_EQ(layers.Add("OneTooMany"), -1);
}

} // namespace
} // namespace Engine
