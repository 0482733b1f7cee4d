/*
 * Pins the saved JSON form of the trials record: its key order, its round trip, and how a text
 * with missing keys reads.
 */
#include "core/TrialsProgress.h"

#include <gtest/gtest.h>

#include "core/StringExtensions.h"

namespace CodeBase::Trials {
namespace {

TEST(TrialsProgressTest, TheSavedTextKeepsItsFieldOrderAndReadsBackTheSame)
{
    TrialsProgress record;
    record.RegisterPass("a");
    // The repeated pass must leave a single "a" in the list.
    record.RegisterPass("a");
    record.RegisterPass("b");
    record.RegisterBonus("a");
    record.RegisterClaimedReward("t1");
    record.RegisterClaimedBonus("a");
    record.SetLastResult("t1", "b", true, false);
    record.MarkWindowOpened();
    const std::string text = Extensions::ToJson(record);
    // An exact match, so renaming or reordering a field of the record fails here.
    EXPECT_EQ(text,
        R"({"PassedStages":["a","b"],"EarnedBonuses":["a"],"ClaimedRewards":["t1"],"ClaimedBonuses":["a"],)"
        R"("LastResult":{"TrialId":"t1","StageId":"b","Passed":true,"BonusEarned":false},"WindowOpened":true})");
    // The defaulted operator== compares every field, LastResult included.
    EXPECT_EQ(Extensions::ToDeserialized<TrialsProgress>(text), record);
}

TEST(TrialsProgressTest, AStoredTextWithoutBonusClaimsOrLastResultReadsAsEmptyOnes)
{
    std::vector<std::string> problems;
    // Only PassedStages is given; the other fields must keep their initial values.
    auto record = Extensions::ToDeserialized<TrialsProgress>(R"({"PassedStages":["a"]})", &problems);
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->IsBonusClaimed("a"));
    EXPECT_TRUE(record->TakeLastResult().IsEmpty());
    EXPECT_TRUE(record->TakeLastResult().IsEmpty()) << "a second take is empty too";
    // Keys absent from the input are written out again, as an empty list and empty strings.
    EXPECT_NE(Extensions::ToJson(*record).find(R"("ClaimedBonuses":[],"LastResult":{"TrialId":"","StageId":"")"),
        std::string::npos);
}

} // namespace
} // namespace CodeBase::Trials
