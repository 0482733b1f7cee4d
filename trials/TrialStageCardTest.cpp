/*
 * Builds the stage card from its template over a scripted trials service and checks what it shows
 * and which ticket its buttons hand on. Tests change the script first and call Build after,
 * because the card reads the service only while it is constructed. To see a later state they build
 * another card instead of updating the first.
 */
#include "trials/TrialStageCard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/Object.h"
#include "trials/testing/TrialScreensTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

// A stage card from its template over the second stage of a scripted trial.
class StageCard : public ::testing::Test {
protected:
    // Three stages put the default one, index 1, between two neighbours, so an index that is off
    // by one names another stage.
    void SetUp() override
    {
        Trial trial = MakeTrial("canyon", {Stage("c1"), Stage("c2"), Stage("c3")});
        rig.trials.trials = {trial};
    }
    // Refers to the stage inside the rig's own list, the one the card's ticket points to; changing
    // the local trial in SetUp after the copy would have no effect.
    TrialStage& Second() { return rig.trials.trials[0]._stages[1]; }
    TrialStageCard& Build(int index = 1)
    {
        auto* card = rig.ui.Build("UI/Screen/TrialStageCard")->GetComponent<TrialStageCard>();
        // The ticket holds the address of the list's element, so the list must not be replaced or
        // resized while a card is in use.
        card->Construct(TrialStageTicket{&rig.trials.trials[0], index, false}, rig.trials, &rig.assets,
            {.EnterStage = [this](const TrialStageTicket& t) { entered.push_back(t); },
                .CarIcon = [](Data::CarModelId) { return std::string("UI/Sprites/IconCar"); }});
        return *card;
    }
    // A missing part counts as not shown, so an expectation of false also passes when the handle
    // is empty.
    static bool Shown(const Engine::Component* c) { return c && c->GetObject()->ActiveInHierarchy(); }
    static bool Shown(const Engine::Object* o) { return o && o->ActiveInHierarchy(); }
    std::string Tr(std::string_view key) const { return rig.ui.localization.Translate(key); }

    TrialScreenRig rig;
    // The tickets handed to EnterStage, in the order of the presses.
    std::vector<TrialStageTicket> entered;
};

// One row of the state table: the script first, then the expected view. The rows are filled by
// position and the flags are all bool, so two swapped ones would still compile.
struct StateCase {
    const char* name;
    bool passed;
    bool available;
    // What shows.
    bool check, number, frame, start, lock, replay;
    float infoAlpha;
};

class StageCardState : public StageCard, public ::testing::WithParamInterface<StateCase> { };

TEST_P(StageCardState, ShowsWhatTheStageOffers)
{
    const StateCase& c = GetParam();
    if (c.passed)
        rig.trials.passedStages = {"c1", "c2"};
    if (!c.available)
        rig.trials.lockedStages = {"c2"};
    TrialStageCard& card = Build();
    // Index 1 plus FirstStageNumber gives 2. The text is written in all three rows, also where the
    // number itself is hidden.
    EXPECT_EQ(card._number.Get()->GetText(), "2");
    EXPECT_EQ(card._stageLabel.Get()->GetText(), "STAGE 2");
    EXPECT_EQ(card._title.Get()->GetText(), "C2") << "the authored title, upper-cased, without a table entry";
    EXPECT_EQ(Shown(card._check.Get()), c.check);
    EXPECT_EQ(Shown(card._number.Get()), c.number);
    EXPECT_EQ(Shown(card._frame.Get()), c.frame);
    EXPECT_EQ(Shown(card._startButton.Get()), c.start);
    EXPECT_EQ(Shown(card._lock.Get()), c.lock);
    EXPECT_EQ(Shown(card._replayButton.Get()), c.replay);
    EXPECT_FLOAT_EQ(card._info.Get()->Alpha(), c.infoAlpha);
    EXPECT_FALSE(Shown(card._bonus.Get())) << "no bonus goal";
    EXPECT_FALSE(Shown(card._bonusCar.Get()));
}

// In the passed row the stage is available too, yet number, frame and start stay hidden because
// passed rules out playable. The row's name becomes part of the test's name, so it must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stages, StageCardState,
    ::testing::Values(StateCase{"Passed", true, true, true, false, false, false, false, true, TrialStageCard::OpenAlpha},
        StateCase{"Open", false, true, false, true, true, true, false, false, TrialStageCard::OpenAlpha},
        StateCase{"Locked", false, false, false, false, false, false, true, false, TrialStageCard::LockedAlpha}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageCard, ReplayOnAPassedStageEntersTheStageWithItsTicket)
{
    rig.trials.passedStages = {"c1", "c2"};
    TrialStageCard& card = Build();
    card._replayButton.Get()->Press();
    // Stops the test here when nothing was entered, before the first element is read.
    ASSERT_EQ(entered.size(), 1u);
    // Compares addresses: the card must hand on the catalogue's own trial, not a copy.
    EXPECT_EQ(entered[0].Trial, &rig.trials.trials[0]);
    EXPECT_EQ(entered[0].StageIndex, 1);
    EXPECT_FALSE(entered[0].IsRestart) << "whether it counts as a replay is the stage state's call";
}

TEST_F(StageCard, StartOnTheOpenStageEntersIt)
{
    rig.trials.passedStages = {"c1"};
    Build()._startButton.Get()->Press();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].StageIndex, 1);
}

// Index 7 lies outside the three stages, 0 to 2, so Stage() is null and Construct throws before it
// stores the empty callbacks.
TEST_F(StageCard, ATicketWithoutAStageIsRefused)
{
    auto* card = rig.ui.Build("UI/Screen/TrialStageCard")->GetComponent<TrialStageCard>();
    EXPECT_THROW(card->Construct(TrialStageTicket{&rig.trials.trials[0], 7, false}, rig.trials, &rig.assets, {}),
        std::invalid_argument);
}

TEST_F(StageCard, ABonusWithoutACarIsALineColouredByWhetherItWasEarned)
{
    Second()._bonusGoal = TrialGoalSettings::DefaultsFor(TrialGoalKind::Trick);
    TrialStageCard& open = Build();
    EXPECT_TRUE(Shown(open._bonus.Get()));
    EXPECT_FALSE(Shown(open._bonusCar.Get()));
    EXPECT_EQ(open._bonusLabel.Get()->GetText(), Tr("trials.stage_card.bonus"));
    EXPECT_EQ(open._bonusStar.Get()->GetColor(), open._bonusOpenColor);

    // The earned bonus is scripted only after the first card was checked; the second card picks it
    // up.
    rig.trials.earnedBonuses = {"c2"};
    TrialStageCard& earned = Build();
    EXPECT_EQ(earned._bonusLabel.Get()->GetText(), Tr("trials.stage_card.bonus_earned"));
    EXPECT_EQ(earned._bonusLabel.Get()->GetColor(), earned._bonusEarnedColor);
}

TEST_F(StageCard, ABonusCarShowsItsTaskUntilEarnedThenRaysWhileClaimableThenOwned)
{
    TrialGoalSettings goal = TrialGoalSettings::DefaultsFor(TrialGoalKind::EliminateRivals);
    goal._task = "Wreck every rival";
    // Copies the goal, so its task text has to be set before this.
    Second()._bonusGoal = goal;
    Second()._bonusCar = Data::CarModelId::Corsair;

    TrialStageCard& open = Build();
    EXPECT_FALSE(Shown(open._bonus.Get()));
    EXPECT_TRUE(Shown(open._bonusCar.Get()));
    EXPECT_EQ(open._bonusCarTitle.Get()->GetText(), Tr("trials.stage_card.bonus_car"));
    EXPECT_EQ(open._bonusCarText.Get()->GetText(), "WRECK EVERY RIVAL") << "the goal's summary stands in";
    EXPECT_FALSE(Shown(open._bonusCarRays.Get()));
    EXPECT_FALSE(Shown(open._bonusCarOwned.Get()));

    // Earned and claimable together: the title changes, the task text becomes empty and its label
    // hides, and the rays show without the owned mark.
    rig.trials.earnedBonuses = {"c2"};
    rig.trials.claimableBonuses = {"c2"};
    TrialStageCard& claimable = Build();
    EXPECT_EQ(claimable._bonusCarTitle.Get()->GetText(), Tr("trials.stage_card.bonus_earned"));
    EXPECT_FALSE(Shown(claimable._bonusCarText.Get()));
    EXPECT_TRUE(Shown(claimable._bonusCarRays.Get()));
    EXPECT_FALSE(Shown(claimable._bonusCarOwned.Get()));

    // The bonus stays earned, so dropping only the claim turns the rays off and the owned mark on.
    rig.trials.claimableBonuses.clear();
    TrialStageCard& owned = Build();
    EXPECT_FALSE(Shown(owned._bonusCarRays.Get()));
    EXPECT_TRUE(Shown(owned._bonusCarOwned.Get()));
}

} // namespace
} // namespace CodeBase::Trials
