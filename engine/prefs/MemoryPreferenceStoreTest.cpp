#include "engine/prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(MemoryPreferenceStore, KindsKeysAndFlush)
{
    MemoryPreferenceStore store;
    store.SetInt("coins", 5);
    store.SetString("un", "Player 1");
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetString("un"), "Player 1");
    // The other kind reads as the default.
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    EXPECT_EQ(store.GetInt("un", -1), -1);
    store.SetString("coins", "many"); // a key changes kind when set as the other kind
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_EQ(store.GetString("coins"), "many");
    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(store.HasKey("un"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("un"));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.FlushCount(), 1);
}

} // namespace
} // namespace Engine
