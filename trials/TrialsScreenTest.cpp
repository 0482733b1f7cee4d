#include "trials/TrialsScreen.h"

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "trials/TrialsButton.h"
#include "trials/testing/TrialScreensTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

// The trials window from its template over two scripted trials.
class TrialsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.trials.trials = {MakeTrial("canyon", {Stage("c1"), Stage("c2"), Stage("c3")}),
            MakeTrial("harbour", {Stage("h1"), Stage("h2")})};
        screen = &TrialsScreen::Create(rig.assets, rig.ui.canvasObject)
                      .Construct(rig.trials, rig.ui.localization, rig.assets,
                          {.EnterStage = [this](const TrialStageTicket& t) { entered.push_back(t); },
                              .Home = [this] { ++homes; },
                              .Claimed = [this] { ++claimed; }});
    }
    TrialCard& CardAt(std::size_t i) const { return *screen->Cards().at(i).Get(); }
    static bool Shown(const Engine::Component* c) { return c && c->GetObject()->ActiveInHierarchy(); }
    static bool Shown(const Engine::Object* o) { return o && o->ActiveInHierarchy(); }
    std::string Tr(std::string_view key) const { return rig.ui.localization.Translate(key); }

    TrialScreenRig rig;
    TrialsScreen* screen = nullptr;
    std::vector<TrialStageTicket> entered;
    int homes = 0;
    int claimed = 0;
};

TEST_F(TrialsWindow, ItShowsOneCardPerTrialAndEachStartsItsNextOpenStage)
{
    rig.trials.passedStages = {"c1", "c2"};
    screen->Enter();
    ASSERT_EQ(screen->Cards().size(), 2u);
    EXPECT_EQ(rig.trials.windowOpenings, 1);
    EXPECT_EQ(CardAt(0)._progress.Get()->GetText(), "2/3");
    EXPECT_EQ(CardAt(0)._actionLabel.Get()->GetText(), Tr("trials.card.continue"));
    EXPECT_EQ(CardAt(0)._actionStage.Get()->GetText(), "STAGE 3");
    EXPECT_EQ(CardAt(1)._actionLabel.Get()->GetText(), Tr("trials.card.start"));
    EXPECT_EQ(CardAt(1)._actionStage.Get()->GetText(), "STAGE 1");
    EXPECT_EQ(CardAt(0)._cubes.Get()->Count(), 3);

    CardAt(0)._actionButton.Get()->Press();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].Trial, &rig.trials.trials[0]);
    EXPECT_EQ(entered[0].StageIndex, 2);
    EXPECT_FALSE(entered[0].IsRestart);
}

TEST_F(TrialsWindow, ACompletedTrialClaimsItsRewardsOnceThenHasNoAction)
{
    rig.trials.passedStages = {"h1", "h2"};
    rig.trials.trialRewardClaimable = true;
    rig.trials.claimableBonuses = {"h2"};
    screen->Enter();
    TrialCard& harbour = CardAt(1);
    EXPECT_TRUE(Shown(harbour._completeRow.Get()));
    EXPECT_FALSE(Shown(harbour._progressRow.Get()));
    EXPECT_EQ(harbour._actionLabel.Get()->GetText(), Tr("trials.common.claim_all"));
    EXPECT_FALSE(Shown(harbour._actionStage.Get()));
    harbour._actionButton.Get()->Press();
    EXPECT_EQ(rig.trials.claims, 1);
    EXPECT_EQ(claimed, 1);
    EXPECT_FALSE(Shown(harbour._actionButton.Get())) << "completed and claimed: nothing left to do";
    EXPECT_TRUE(entered.empty());
}

TEST_F(TrialsWindow, LeavingRemovesTheCardsAndCloseGoesHome)
{
    screen->Enter();
    screen->_closeButton.Get()->Press();
    EXPECT_EQ(homes, 1);
    screen->Exit();
    EXPECT_TRUE(screen->Cards().empty());
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
    screen->Enter();
    EXPECT_EQ(screen->Cards().size(), 2u) << "made afresh on every visit";
}

// The home screen's trials button.
class TrialsHomeButton : public ::testing::Test {
protected:
    void Build()
    {
        button = rig.ui.Build("UI/Screen/TrialsButton")->GetComponent<TrialsButton>();
        button->Construct(rig.trials, [this] { ++opened; });
    }
    float HintAlpha() const { return button->_hint.Get()->Alpha(); }

    TrialScreenRig rig;
    TrialsButton* button = nullptr;
    int opened = 0;
};

TEST_F(TrialsHomeButton, LockedItIsHalfTransparentAndATapShowsTheUnlockLevel)
{
    rig.trials.unlocked = false;
    Build();
    EXPECT_FLOAT_EQ(button->_canvasGroup.Get()->Alpha(), 0.5f);
    button->_button.Get()->Press();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(button->_hintText.Get()->GetText(), "UNLOCKS AT LEVEL 12");
    EXPECT_EQ(rig.trials.analytics.events.size(), 0u) << "the recording analytics counts stage events only";
    rig.ui.Frame(12); // 0.2 s
    EXPECT_FLOAT_EQ(HintAlpha(), 1.0f);
    rig.ui.Frame(90); // 1.5 s into the hold: tapped again, the fade starts over
    button->_button.Get()->Press();
    rig.ui.Frame(12 + 110);
    EXPECT_FLOAT_EQ(HintAlpha(), 1.0f) << "still held 2 s after the second tap's fade-in";
    rig.ui.Frame(40); // past the 0.4 s fade-out
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
}

TEST_F(TrialsHomeButton, UnlockedATapOpensTheWindow)
{
    Build();
    EXPECT_FLOAT_EQ(button->_canvasGroup.Get()->Alpha(), 1.0f);
    button->_button.Get()->Press();
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
}

} // namespace
} // namespace CodeBase::Trials
