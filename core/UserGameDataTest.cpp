/*
 * Runs loading and saving against an in-memory store. The checked values are static fields that
 * outlive a test, so each test loads or saves what it is about to check.
 */
#include "core/UserGameData.h"

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/random/Random.h"

namespace CodeBase::Data {
namespace {

TEST(UserGameDataTest, FirstRunDefaultsAndTheStoredFlagOfTheLanguage)
{
    Engine::MemoryPreferenceStore prefs;
    Engine::Random random(2);

    UserGameData::LoadUserName(prefs);
    UserGameData::LoadUserFlag(prefs, Engine::SystemLanguage::Spanish, random);
    UserGameData::LoadData(prefs);

    EXPECT_EQ(UserGameData::UserName, "Player 1");
    ASSERT_TRUE(prefs.HasKey("uf"));
    EXPECT_EQ(prefs.GetInt("uf"), UserGameData::UserFlag);
    // Either flag is accepted, so the test does not depend on which one the random draw picks.
    EXPECT_TRUE(UserGameData::UserFlag == 0 || UserGameData::UserFlag == 16);
    EXPECT_EQ(UserGameData::CurrentRace, 1);
    EXPECT_EQ(UserGameData::BestScores, 0);
    EXPECT_EQ(UserGameData::CurrentScores, 0);
    // Unlike the flag, a missing name is not stored: the default lives only in UserName.
    EXPECT_FALSE(prefs.HasKey("un"));
    EXPECT_EQ(prefs.FlushCount(), 0);
}

TEST(UserGameDataTest, StoredValuesWinAndOldKeysAreOnlyRead)
{
    Engine::MemoryPreferenceStore prefs;
    prefs.SetString("un", "Kestrel");
    prefs.SetInt("uf", 30);
    prefs.SetInt("cl", 7);
    prefs.SetInt("bs", 5400);
    prefs.SetInt("cs", 210);
    Engine::Random random(2);

    UserGameData::LoadUserName(prefs);
    // A flag is already stored, so the language must not replace the 30.
    UserGameData::LoadUserFlag(prefs, Engine::SystemLanguage::English, random);
    UserGameData::LoadData(prefs);

    EXPECT_EQ(UserGameData::UserName, "Kestrel");
    EXPECT_EQ(UserGameData::UserFlag, 30);
    EXPECT_EQ(UserGameData::CurrentRace, 7);
    EXPECT_EQ(UserGameData::BestScores, 5400);
    EXPECT_EQ(UserGameData::CurrentScores, 210);

    UserGameData::SaveUserName(prefs, "Drifter");
    UserGameData::SaveUserFlag(prefs, 3);
    EXPECT_EQ(prefs.GetString("un"), "Drifter");
    EXPECT_EQ(prefs.GetInt("uf"), 3);
    // Saving the name and flag leaves the old-format race untouched.
    EXPECT_EQ(prefs.GetInt("cl"), 7);
}

} // namespace
} // namespace CodeBase::Data

namespace {

TEST(UserGameDataNames, AStoredNameIsBoundedAndCleanedWhenLoaded)
{
    Engine::MemoryPreferenceStore prefs;
    prefs.SetString(CodeBase::Data::UserGameData::UserNameKey, "<sprite=3>|Averyveryverylongname\n");
    CodeBase::Data::UserGameData::LoadUserName(prefs);
    // The brackets and the bar are dropped, leaving "sprite=3" (8 characters) and then "Averyver"
    // (8 more). That makes 16, so the loop stops before it reaches the newline.
    EXPECT_EQ(CodeBase::Data::UserGameData::UserName, "sprite=3Averyver");
    EXPECT_EQ(prefs.GetString(CodeBase::Data::UserGameData::UserNameKey),
        "<sprite=3>|Averyveryverylongname\n") << "the stored text stays";
    // All three spaces count as leading ones, so nothing is kept and the default name is both
    // shown and stored.
    CodeBase::Data::UserGameData::SaveUserName(prefs, "   ");
    EXPECT_EQ(CodeBase::Data::UserGameData::UserName, "Player 1");
}

} // namespace
