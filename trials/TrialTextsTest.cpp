/*
 * Pins down how texts are looked up, filled and upper-cased, using a localisation backed by a map
 * that each test fills with only the keys it needs. An absent key takes the fallback path and a
 * present one the translation path. The last test checks the stage names used by analytics.
 */
#include "trials/TrialTexts.h"

#include <gtest/gtest.h>

#include "trials/testing/TrialsTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

class TrialTextsTest : public ::testing::Test {
protected:
    // Declared before the texts, which keep its address: members are built in this order and
    // destroyed in reverse.
    MapLocalization localization;
    TrialTexts texts{localization};
    TrialStage stage = Stage("s1");
};

TEST_F(TrialTextsTest, AMissingTaskKeyShowsTheFallbackFilledAndUpperCased)
{
    const TrialTaskTexts tasks = texts.TasksOf(stage);
    // The map is empty, so the fallback is used: {0} becomes 2 first, then the whole sentence is
    // upper-cased.
    EXPECT_EQ(tasks.Of(TrialTaskTexts::Task, "Reverse drift through Drift Zone {0}", 2),
        "REVERSE DRIFT THROUGH DRIFT ZONE 2");
    EXPECT_EQ(TrialTexts::TaskKeyOf(stage, TrialTaskTexts::Task), "trials.stage.s1.task");
    EXPECT_EQ(TrialTexts::BonusTaskKeyOf(stage, TrialTaskTexts::Task), "trials.stage.s1.bonus_task");
}

TEST_F(TrialTextsTest, APresentKeyIsTranslatedAndFormattedButNeverUpperCased)
{
    localization.texts["trials.stage.s1.task"] = "Drift backward in zone {0}";
    localization.texts["trials.stage.s1.bonus_task"] = "Bonus zone {0}";
    // Mixed case in the expected text shows that a translation keeps its own capitals.
    EXPECT_EQ(texts.TasksOf(stage).Of(TrialTaskTexts::Task, "fallback", 3), "Drift backward in zone 3");
    EXPECT_EQ(texts.BonusTasksOf(stage).Of(TrialTaskTexts::Task, "fallback", 1), "Bonus zone 1");
}

TEST_F(TrialTextsTest, StrayBracesNeverThrowAndArgumentFreeTextsKeepThem)
{
    localization.texts["trials.stage.s1.task"] = "Zone {0 of {";
    localization.texts["trials.common.task"] = "{TASK}";
    // An argument is passed, so formatting does run, and the malformed text must come back
    // unchanged.
    EXPECT_NO_THROW(EXPECT_EQ(texts.TasksOf(stage).Of(TrialTaskTexts::Task, "x", 1), "Zone {0 of {"));
    EXPECT_EQ(texts.Text("trials.common.task"), "{TASK}");
    // This role has no entry, which sends the stray brace through the fallback path as well.
    EXPECT_NO_THROW(EXPECT_EQ(texts.TasksOf(stage).Of(TrialTaskTexts::ShortTask, "ZONE {", 1), "ZONE {"));
}

TEST_F(TrialTextsTest, TitlesFallBackToTheAuthoredTitleUpperCased)
{
    Trial trial = MakeTrial("t", {});
    trial._title = "Drift School";
    EXPECT_EQ(texts.TitleOf(trial), "DRIFT SCHOOL");
    localization.texts["trials.t.title"] = "Drift-Schule";
    EXPECT_EQ(texts.TitleOf(trial), "Drift-Schule");
}

TEST_F(TrialTextsTest, LanguageChangesReachEveryHandlerAddedThroughTheTexts)
{
    int calls = 0;
    // Both subscriptions are held in variables so that they are still alive when the language
    // changes.
    auto first = texts.LanguageChanged().Subscribe([&calls] { ++calls; });
    auto second = texts.LanguageChanged().Subscribe([&calls] { ++calls; });
    localization.ChangeLanguage({});
    EXPECT_EQ(calls, 2);
}

TEST(TrialAnalyticsTest, StageNamesCarryTheTwoDigitNumberAndTheId)
{
    const Trial trial = MakeTrial("t", {Stage("a")});
    // The stage index counts from zero and the name from one: index 0 gives "01" and index 11
    // gives "12".
    EXPECT_EQ(TrialAnalytics::StageName({&trial, 0, false}), "01_a");
    EXPECT_EQ(TrialAnalytics::StageEvent({&trial, 0, false}, TrialAnalytics::ReplayAction), "Trials:t:Replay:01_a");
    // Twelve copies of one stage share the id "a", so only the number can tell their names apart.
    Trial twelve = MakeTrial("t", std::vector<TrialStage>(12, Stage("a")));
    EXPECT_EQ(TrialAnalytics::StageName({&twelve, 11, false}), "12_a");
}

} // namespace
} // namespace CodeBase::Trials
