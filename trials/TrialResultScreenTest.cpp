/*
 * Drives the result screen through the way a player would use it, with every outcome scripted. A
 * test sets the raced stage, the run's flags and its tasks on the rig, calls Open, and then reads
 * texts, colours and visibility or presses buttons. The scripting has to come before Open, because
 * Enter is where the screen reads the run. Presses come back through the callbacks given to
 * Construct, which fill the entered tickets and the return count, so a test can tell which way the
 * screen led and how often.
 */
#include "trials/TrialResultScreen.h"

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "trials/testing/TrialScreensTesting.h"
#include "ui/testing/FakeRewardServices.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

// The result screen from its template over scripted results; the stage
// entries and returns it leads to are written down.
class TrialResultFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer is borrowed from the object built through the rig and is not deleted here.
        // The assertion after it ends the setup before a template without the component could be
        // dereferenced.
        screen = rig.ui.Build("UI/Screen/TrialResultScreen")->GetComponent<TrialResultScreen>();
        ASSERT_NE(screen, nullptr);
        screen->Construct(rig.trials, rig.ui.localization, rig.progress, ads, rig.assets,
            {.EnterStage = [this](const TrialStageTicket& t) { entered.push_back(t); },
                .Return = [this] { ++returns; },
                .CarIcon = [this](Data::CarModelId model) {
                    iconsAsked.push_back(static_cast<int>(model));
                    return std::string("UI/Sprites/IconCar");
                }});
    }
    void Open()
    {
        screen->Enter();
        rig.ui.Frame();
    }
    // A null component counts as not shown, and so does one under a hidden parent. A positive
    // check therefore also proves that the handle is wired, while a negative one does not.
    static bool Shown(const Engine::Component* c) { return c && c->GetObject()->ActiveInHierarchy(); }
    static bool Shown(const Engine::Object* o) { return o && o->ActiveInHierarchy(); }
    // Visible and pressable are separate conditions: a locked button can still be on screen and
    // yet not be live.
    bool Live(const Engine::Handle<Engine::Button>& b) const { return Shown(b.Get()) && b.Get()->IsInteractable(); }
    std::string ActionText() const { return screen->_actionLabel.Get()->GetText(); }
    std::string Tr(std::string_view key) const { return rig.ui.localization.Translate(key); }
    // Marks the first stages of the trial as passed, by id. The count must not exceed the number
    // of stages, since the index is not checked.
    void PassStages(int count)
    {
        for (int i = 0; i < count; ++i)
            rig.trials.passedStages.insert(rig.TheTrial().Stages()[static_cast<std::size_t>(i)].Id());
    }

    TrialScreenRig rig;
    UI::Testing::FakeAdService ads;
    TrialResultScreen* screen = nullptr;
    std::vector<TrialStageTicket> entered;
    int returns = 0;
    std::vector<int> iconsAsked;
};

// Stage indices start at zero: racing index 1 is the second stage, so with two stages passed the
// count reads 2/5, the highlight sits on cube 1 and the next ticket carries index 2.
TEST_F(TrialResultFlow, APassedMiddleStageOffersNextRestartAndMenuWithItsProgress)
{
    rig.RaceStage(1);
    rig.trials.lastRunPassed = true;
    PassStages(2);
    rig.trials.tasks = {TaskIn(TrialTaskState::Done, "DRIFT 300 M")};
    Open();

    EXPECT_TRUE(Shown(screen->_checker.Get()));
    EXPECT_FALSE(Shown(screen->_cup.Get()));
    EXPECT_EQ(screen->_title.Get()->GetText(), Tr("trials.result.complete"));
    EXPECT_EQ(screen->_title.Get()->FontSize(), 72);
    EXPECT_EQ(screen->_header.Get()->GetColor(), rig.TheTrial()._cardColor);
    EXPECT_EQ(screen->_progressCount.Get()->GetText(), "2/5");
    EXPECT_EQ(screen->_cubes.Get()->Count(), 5);
    // The highlight is moved by making it a child of the cube, so its parent tells which stage is
    // marked without comparing positions.
    EXPECT_EQ(screen->_cubeHighlight.Get()->GetTransform().Parent(),
        &screen->_cubes.Get()->CubeAt(1)->GetObject()->GetTransform());
    EXPECT_FALSE(Shown(screen->_hintTile.Get()));
    EXPECT_EQ(screen->_tasks.Get()->Rows().size(), 1u);
    EXPECT_EQ(ActionText(), Tr("trials.result.next_stage"));
    EXPECT_TRUE(Live(screen->_restartButton));
    EXPECT_TRUE(Live(screen->_menuButton));

    screen->_actionButton.Get()->Press();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].StageIndex, 2);
    EXPECT_FALSE(entered[0].IsRestart) << "the next stage opens on its briefing";
}

// Index 4 is the last of five stages, so there is no next stage, and with nothing to claim the
// action button has no operation and disappears. The completed trial also swaps the title size
// from 72 to 54 and drops the progress count.
TEST_F(TrialResultFlow, APassedLastStageWithoutRewardsHasNoActionButRestartAndMenu)
{
    rig.RaceStage(4);
    rig.trials.lastRunPassed = true;
    rig.trials.trialCompleted = true;
    PassStages(5);
    Open();
    EXPECT_TRUE(Shown(screen->_cup.Get()));
    EXPECT_EQ(screen->_title.Get()->GetText(), Tr("trials.result.challenge_complete"));
    EXPECT_EQ(screen->_title.Get()->FontSize(), 54);
    EXPECT_FALSE(Shown(screen->_actionButton.Get()));
    EXPECT_FALSE(screen->HasAction());
    EXPECT_FALSE(Shown(screen->_rewards.Get()));
    EXPECT_TRUE(Live(screen->_restartButton));
    EXPECT_TRUE(Live(screen->_menuButton));
    EXPECT_FALSE(Shown(screen->_progressCount.Get()));

    screen->_restartButton.Get()->Press();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].StageIndex, 4);
    EXPECT_TRUE(entered[0].IsRestart);
}

// The trial reward and two stage bonuses are open together, which gives the "claim all" text
// although there is a single bonus plate.
TEST_F(TrialResultFlow, AClaimableTrialOffersOnlyTheClaimWhichClaimsOnceAndReturns)
{
    rig.RaceStage(4);
    rig.trials.lastRunPassed = true;
    rig.trials.trialCompleted = true;
    rig.trials.trialRewardClaimable = true;
    rig.trials.claimableBonuses = {"s2", "s4"};
    PassStages(5);
    Open();
    EXPECT_EQ(ActionText(), Tr("trials.common.claim_all"));
    EXPECT_FALSE(Shown(screen->_secondaryButtons.Get()));
    ASSERT_TRUE(Shown(screen->_rewards.Get()));
    EXPECT_TRUE(Shown(screen->_rewards.Get()->_trialPlate.Get()));
    EXPECT_TRUE(Shown(screen->_rewards.Get()->_bonusPlate.Get()));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the label begins with this text. The number is the stage index 4 plus one.
    EXPECT_EQ(screen->_tasksLabel.Get()->GetText().rfind("STAGE 5", 0), 0u);

    screen->_actionButton.Get()->Press();
    // The second press must change nothing: claims and returns both stay at 1 because the first
    // one locked the screen.
    screen->_actionButton.Get()->Press();
    EXPECT_EQ(rig.trials.claims, 1);
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(entered.empty());
    EXPECT_FALSE(Live(screen->_actionButton)) << "locked until the next entry";
}

TEST_F(TrialResultFlow, RewardPlatesShowTheRewardAndBonusCarsPictures)
{
    // Edited through a reference, so the rig's own trial changes, and before Open, so the screen
    // sees the cars when it fills the plates.
    Trial& trial = rig.trials.trials.front();
    trial._rewardCar = static_cast<Data::CarModelId>(7);
    trial._stages[2]._bonusCar = static_cast<Data::CarModelId>(9);
    rig.RaceStage(4);
    rig.trials.lastRunPassed = true;
    rig.trials.trialCompleted = true;
    rig.trials.trialRewardClaimable = true;
    rig.trials.claimableBonuses = {"s3"};
    Open();
    const TrialResultRewards& rewards = *screen->_rewards.Get();
    EXPECT_NE(rewards._trialIcon.Get()->GetSprite(), nullptr);
    EXPECT_NE(rewards._bonusIcon.Get()->GetSprite(), nullptr);
    // Different ids, 7 for the trial and 9 for the bonus, let the record prove the order and that
    // each picture was asked for once.
    EXPECT_EQ(iconsAsked, (std::vector<int>{7, 9}));
}

// The trial reward flag is not set here, so one bonus is all there is to claim. The text switches
// to the single reward and the trial plate stays hidden.
TEST_F(TrialResultFlow, OnlyABonusLeftToClaimReadsClaimReward)
{
    rig.RaceStage(4);
    rig.trials.lastRunPassed = true;
    rig.trials.trialCompleted = true;
    rig.trials.claimableBonuses = {"s3"};
    Open();
    EXPECT_EQ(ActionText(), Tr("trials.common.claim_reward"));
    EXPECT_FALSE(Shown(screen->_rewards.Get()->_trialPlate.Get()));
    EXPECT_TRUE(Shown(screen->_rewards.Get()->_bonusPlate.Get()));
}

// Restart moves to the action button after a failure, which is why the separate restart button is
// hidden while the menu button remains. Not reaching the finish outranks the unfinished drift task
// when the hint is chosen.
TEST_F(TrialResultFlow, AFallOffersRestartAndMenuAndHintsAtTheFinish)
{
    rig.RaceStage(0);
    rig.progress.finished = false;
    rig.trials.tasks = {TaskIn(TrialTaskState::Active, "DRIFT 300 M")};
    Open();
    EXPECT_EQ(screen->_header.Get()->GetColor(), screen->_failedColor);
    EXPECT_EQ(screen->_title.Get()->GetText(), Tr("trials.result.failed"));
    EXPECT_FALSE(Shown(screen->_progress.Get()));
    EXPECT_EQ(screen->_hint.Get()->GetText(), Tr("trials.result.hint_not_finished"));
    EXPECT_FALSE(Shown(screen->_tasksTile.Get()));
    EXPECT_EQ(ActionText(), Tr("trials.result.restart"));
    EXPECT_FALSE(Shown(screen->_restartButton.Get()));
    EXPECT_TRUE(Live(screen->_menuButton));

    screen->_actionButton.Get()->Press();
    // Pressed after the restart was accepted, so it must be ignored and leave the return count at
    // 0.
    screen->_menuButton.Get()->Press();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_TRUE(entered[0].IsRestart);
    EXPECT_EQ(returns, 0) << "one result, one way on";
}

struct HintCase {
    const char* name;
    std::vector<std::pair<TrialTaskState, std::string>> tasks; // state, missed hint
    const char* expected; // a key, or the text itself
};

class TrialResultHints : public TrialResultFlow, public ::testing::WithParamInterface<HintCase> { };

TEST_P(TrialResultHints, AFailureAtTheFinishNamesWhatWasMissed)
{
    rig.RaceStage(0);
    for (const auto& [state, hint] : GetParam().tasks)
        rig.trials.tasks.push_back(TaskIn(state, "TASK", false, hint));
    // A failed bonus task joins each case and must not count as missed. If it did, the case with
    // one missed task would have two and show the plural hint instead of its own.
    rig.trials.tasks.push_back(TaskIn(TrialTaskState::Failed, "BONUS TASK", true, "never shown"));
    Open();
    // The expected value goes through translation even when it is literal text, which relies on
    // the fake handing back a key it does not know unchanged.
    EXPECT_EQ(screen->_hint.Get()->GetText(), Tr(GetParam().expected));
}

// Failed, active and pending tasks all count as missed. One missed task shows its own hint, or the
// singular text when it has none, and two show the plural text and drop hints A and B. The names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TrialResultHints,
    ::testing::Values(HintCase{"OneMissedWithItsHint",
                          {{TrialTaskState::Done, ""}, {TrialTaskState::Failed, "STAY IN THE ZONE"}},
                          "STAY IN THE ZONE"},
        HintCase{"TwoMissed", {{TrialTaskState::Failed, "A"}, {TrialTaskState::Active, "B"}},
            "trials.result.hint_tasks_missed"},
        HintCase{"SingleTaskWithoutHint", {{TrialTaskState::Pending, ""}}, "trials.result.hint_task_missed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrialResultFlow, QuittingSendsTheQuitEventOnlyForAStageNeverPassed)
{
    rig.RaceStage(0);
    Open();
    screen->_menuButton.Get()->Press();
    EXPECT_EQ(rig.trials.analytics.events.size(), 1u);
    EXPECT_EQ(returns, 1);

    rig.trials.passedStages.insert("s1"); // a failed replay of a passed stage
    // Leaving and entering again releases the lock from the first press; without it the second
    // menu press would be ignored and returns would stay at 1.
    screen->Exit();
    Open();
    screen->_menuButton.Get()->Press();
    // Still one event: the second quit is from a stage already passed, so it returns to the menu
    // without reporting.
    EXPECT_EQ(rig.trials.analytics.events.size(), 1u);
    EXPECT_EQ(returns, 2);
}

TEST_F(TrialResultFlow, TheResultRowsShowDoneAndMissedMarks)
{
    rig.RaceStage(1);
    rig.trials.lastRunPassed = true;
    rig.trials.tasks = {TaskIn(TrialTaskState::Done, "MAIN"), TaskIn(TrialTaskState::Failed, "BONUS", true)};
    Open();
    const auto& rows = screen->_tasks.Get()->Rows();
    // Stops the test before the rows are indexed. They follow the order of the scripted tasks,
    // main first and bonus second.
    ASSERT_EQ(rows.size(), 2u);
    const TrialTaskRow& main = *rows[0].Get();
    const TrialTaskRow& bonus = *rows[1].Get();
    EXPECT_EQ(main._fill.Get()->GetColor(), main._doneFillColor);
    EXPECT_TRUE(Shown(main._check.Get()));
    EXPECT_FALSE(Shown(main._cross.Get()));
    EXPECT_EQ(bonus._star.Get()->GetColor(), bonus._bonusMissedColor);
    EXPECT_EQ(bonus._text.Get()->GetColor(), bonus._missedColor);
}

} // namespace
} // namespace CodeBase::Trials
