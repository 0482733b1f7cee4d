/*
 * Drives the trials window and the home button from their templates, with a scripted trials
 * service supplied by the rig. A window test fills rig.trials, calls Open, then reads the cards'
 * widgets and presses their buttons, while the callbacks record into entered, homes and claimed.
 * The script has to be in place before Open or Enter, since the cards are made there. The button
 * tests work alike through Build and step the hint's fade frame by frame.
 */
#include "trials/TrialsScreen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Object.h"
#include "trials/TrialsButton.h"
#include "trials/testing/TrialScreensTesting.h"

namespace CodeBase::Trials {
namespace {

using namespace Testing;

// The trials window from its template over two scripted trials.
class TrialsWindow : public ::testing::Test {
protected:
    // Only harbour has a reward car, so the two cards differ in whether they show a reward view.
    void SetUp() override
    {
        rig.trials.trials = {MakeTrial("canyon", {Stage("c1"), Stage("c2"), Stage("c3")}),
            MakeTrial("harbour", {Stage("h1"), Stage("h2")})};
        rig.trials.trials[1]._rewardCar = Data::CarModelId::Corsair;
    }
    void Open()
    {
        // Screen stays unset, so the window treats the UI's whole size as safe.
        screen = &TrialsScreen::Create(rig.assets, rig.ui.canvasObject)
                      .Construct(rig.trials, rig.ui.localization, rig.assets,
                          {.EnterStage = [this](const TrialStageTicket& t) { entered.push_back(t); },
                              .Home = [this] { ++homes; },
                              .Claimed = [this] { ++claimed; },
                              .CarIcon = [](Data::CarModelId) { return std::string("UI/Sprites/IconCar"); },
                              .Screen = {}});
        screen->Enter();
    }
    // A missing card makes at() throw and fail the test instead of reading past the end.
    TrialCard& CardAt(std::size_t i) const { return *screen->Cards().at(i).Get(); }
    // A null widget counts as not shown, as does one under an inactive parent.
    static bool Shown(const Engine::Component* c) { return c && c->GetObject()->ActiveInHierarchy(); }
    static bool Shown(const Engine::Object* o) { return o && o->ActiveInHierarchy(); }
    // The chevron's turn in degrees, -180 .. 180.
    static float Chevron(const TrialCard& card)
    {
        // Brings any angle into one range before comparing. 270 becomes 450, leaves 90 and ends as
        // -90; -270 becomes -90, is raised to 270 and ends as 90; 180 ends as -180.
        const float turn = std::fmod(card._chevron.Get()->GetTransform().LocalEulerAngles().z + 180.0f, 360.0f);
        return (turn < 0.0f ? turn + 360.0f : turn) - 180.0f;
    }
    std::string Tr(std::string_view key) const { return rig.ui.localization.Translate(key); }
    // A folded card has no stage cards at all: the list is empty, not merely hidden with its
    // panel.
    void ExpectFolded(const TrialCard& card) const
    {
        EXPECT_FALSE(card.IsExpanded());
        EXPECT_FALSE(Shown(card._stagesPanel.Get()));
        EXPECT_TRUE(card.StageCards().empty());
        EXPECT_EQ(card._toggleLabel.Get()->GetText(), Tr("trials.card.show_stages"));
        EXPECT_NEAR(Chevron(card), TrialCard::ChevronDown, 0.01f);
    }

    TrialScreenRig rig;
    // Not owned here: the object sits under the rig's canvas.
    TrialsScreen* screen = nullptr;
    std::vector<TrialStageTicket> entered;
    int homes = 0;
    int claimed = 0;
};

TEST_F(TrialsWindow, TheFirstUncompletedTrialUnfoldsIntoItsStagesAndTheOthersOfferTheirNextStage)
{
    // Two of canyon's three stages leave it uncompleted, so it is the first choice and its
    // progress reads 2/3.
    rig.trials.passedStages = {"c1", "c2"};
    Open();
    ASSERT_EQ(screen->Cards().size(), 2u);
    EXPECT_EQ(rig.trials.windowOpenings, 1);
    TrialCard& canyon = CardAt(0);
    EXPECT_EQ(screen->ExpandedTrial(), &rig.trials.trials[0]);
    EXPECT_TRUE(canyon.IsExpanded());
    EXPECT_TRUE(Shown(canyon._stagesPanel.Get()));
    ASSERT_EQ(canyon.StageCards().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TrialStageTicket& ticket = canyon.StageCards()[static_cast<std::size_t>(i)].Get()->Ticket();
        // Compared by address: the ticket has to point at the service's own trial, not at a copy.
        EXPECT_EQ(ticket.Trial, &rig.trials.trials[0]);
        EXPECT_EQ(ticket.StageIndex, i);
        EXPECT_FALSE(ticket.IsRestart);
    }
    EXPECT_EQ(canyon._progress.Get()->GetText(), "2/3");
    EXPECT_TRUE(Shown(canyon._toggleButton.Get())) << "more than one trial: every card folds";
    EXPECT_EQ(canyon._toggleLabel.Get()->GetText(), Tr("trials.card.hide_stages"));
    EXPECT_NEAR(Chevron(canyon), TrialCard::ChevronUp, 0.01f);
    EXPECT_FALSE(Shown(canyon._actionButton.Get())) << "unfolded, its stage cards start the stages";
    EXPECT_FALSE(Shown(canyon._spacer.Get()));

    TrialCard& harbour = CardAt(1);
    ExpectFolded(harbour);
    EXPECT_TRUE(Shown(harbour._actionButton.Get()));
    EXPECT_EQ(harbour._actionLabel.Get()->GetText(), Tr("trials.card.start"));
    // Labels count from 1 and tickets from 0: with nothing passed in harbour the card says STAGE 1
    // and the ticket holds index 0.
    EXPECT_EQ(harbour._actionStage.Get()->GetText(), "STAGE 1");
    harbour._actionButton.Get()->Press();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].Trial, &rig.trials.trials[1]);
    EXPECT_EQ(entered[0].StageIndex, 0);
    EXPECT_FALSE(entered[0].IsRestart);
}

TEST_F(TrialsWindow, ReturningFromTheSecondTrialUnfoldsItAndTheFoldedFirstContinuesAtItsThirdStage)
{
    // Canyon is still uncompleted and comes first, so only the last result can make harbour
    // unfold.
    rig.trials.passedStages = {"c1", "c2", "h1"};
    rig.trials.lastResult = {"harbour", "h1", true, false};
    Open();
    EXPECT_EQ(screen->ExpandedTrial(), &rig.trials.trials[1]);
    EXPECT_TRUE(CardAt(1).IsExpanded());
    TrialCard& canyon = CardAt(0);
    ExpectFolded(canyon);
    EXPECT_EQ(canyon._actionLabel.Get()->GetText(), Tr("trials.card.continue"));
    // With c1 and c2 passed the next stage is index 2, shown as STAGE 3.
    EXPECT_EQ(canyon._actionStage.Get()->GetText(), "STAGE 3");
    canyon._actionButton.Get()->Press();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].Trial, &rig.trials.trials[0]);
    EXPECT_EQ(entered[0].StageIndex, 2);
    EXPECT_FALSE(entered[0].IsRestart);
}

TEST_F(TrialsWindow, TheGaragesTrialWinsOverTheLastResultAndBothLastOneVisit)
{
    // The two sources disagree on purpose: the result names canyon and the request names harbour.
    rig.trials.lastResult = {"canyon", "c1", true, false};
    rig.trials.trialToExpand = &rig.trials.trials[1];
    Open();
    EXPECT_EQ(screen->ExpandedTrial(), &rig.trials.trials[1]);
    EXPECT_FALSE(CardAt(0).IsExpanded());
    screen->Exit();
    // Completing canyon leaves harbour as the first uncompleted trial. Had the first visit not
    // used up the result, canyon would unfold here instead.
    rig.trials.passedStages = {"c1", "c2", "c3"};
    screen->Enter();
    EXPECT_EQ(screen->ExpandedTrial(), &rig.trials.trials[1]) << "the first trial not completed";
    // No trial has this id, so the lookup gives null and the choice falls back to harbour.
    rig.trials.lastResult = {"gone", "g1", true, false};
    screen->Exit();
    screen->Enter();
    EXPECT_EQ(screen->ExpandedTrial(), &rig.trials.trials[1]) << "a result of a trial no longer there is passed over";
}

TEST_F(TrialsWindow, TheToggleFoldsAndUnfoldsTheStageCards)
{
    Open();
    TrialCard& canyon = CardAt(0);
    ASSERT_TRUE(canyon.IsExpanded());
    canyon._toggleButton.Get()->Press();
    ExpectFolded(canyon);
    EXPECT_TRUE(Shown(canyon._actionButton.Get()));
    // The spacer comes and goes with the action button here.
    EXPECT_TRUE(Shown(canyon._spacer.Get()));
    canyon._toggleButton.Get()->Press();
    EXPECT_TRUE(canyon.IsExpanded());
    EXPECT_EQ(canyon.StageCards().size(), 3u) << "made afresh";
    // The count is taken a frame later, when the destroyed stage cards have left the hierarchy and
    // only the three new ones remain.
    rig.ui.Frame(1);
    EXPECT_EQ(canyon._stagesRoot.Get()->GetTransform().ChildCount(), 3u) << "the folded ones are gone";
}

TEST_F(TrialsWindow, AllCompletedAndClaimedNothingUnfoldsAndNoCardOffersAnAction)
{
    // All stages are passed and neither a bonus nor a trial reward is scripted as claimable, so
    // the cards have nothing to start or claim.
    rig.trials.passedStages = {"c1", "c2", "c3", "h1", "h2"};
    Open();
    EXPECT_EQ(screen->ExpandedTrial(), nullptr);
    for (const auto& card : screen->Cards()) {
        ExpectFolded(*card.Get());
        EXPECT_FALSE(Shown(card.Get()->_actionButton.Get()));
        EXPECT_FALSE(Shown(card.Get()->_spacer.Get()));
        EXPECT_TRUE(Shown(card.Get()->_completeRow.Get()));
    }
}

TEST_F(TrialsWindow, ASingleTrialIsAlwaysUnfoldedWithoutAToggleAndActsOnlyOnceClaimable)
{
    // Drops harbour, leaving a catalogue of one.
    rig.trials.trials.pop_back();
    rig.trials.passedStages = {"c1"};
    Open();
    TrialCard& canyon = CardAt(0);
    EXPECT_TRUE(canyon.IsExpanded());
    EXPECT_FALSE(canyon.IsCollapsible());
    EXPECT_FALSE(Shown(canyon._toggleButton.Get()));
    // Unfolded and with nothing to claim, the card leaves starting to its stage cards.
    EXPECT_FALSE(Shown(canyon._actionButton.Get()));

    // Only the bonus of c3 is claimable, so the label speaks of one reward; with the trial's own
    // reward pending too it would be the claim-all text.
    rig.trials.passedStages = {"c1", "c2", "c3"};
    rig.trials.claimableBonuses = {"c3"};
    screen->Exit();
    screen->Enter();
    // Fetched again, because Exit destroyed the card that canyon refers to.
    EXPECT_TRUE(CardAt(0).IsExpanded()) << "even completed";
    EXPECT_TRUE(Shown(CardAt(0)._actionButton.Get()));
    EXPECT_EQ(CardAt(0)._actionLabel.Get()->GetText(), Tr("trials.common.claim_reward"));
}

TEST_F(TrialsWindow, ACompletedTrialClaimsAllItsRewardsOnceThenShowsItsCarOwned)
{
    // Harbour is completed while canyon is not, so canyon unfolds and harbour is tested folded.
    rig.trials.passedStages = {"h1", "h2"};
    rig.trials.trialRewardClaimable = true;
    // Together with the trial's reward this makes two pending claims, which is what selects the
    // claim-all label below.
    rig.trials.claimableBonuses = {"h2"};
    Open();
    TrialCard& harbour = CardAt(1);
    EXPECT_TRUE(Shown(harbour._completeRow.Get()));
    EXPECT_FALSE(Shown(harbour._progressRow.Get()));
    TrialRewardView& reward = *harbour._reward.Get();
    EXPECT_TRUE(Shown(&reward));
    EXPECT_TRUE(Shown(reward._rays.Get()));
    EXPECT_EQ(reward._tagLabel.Get()->GetText(), Tr("trials.card.reward"));
    EXPECT_FALSE(Shown(reward._ownedMark.Get()));
    EXPECT_FALSE(Shown(CardAt(0)._reward.Get())) << "no reward car, no reward view";
    EXPECT_EQ(harbour._actionLabel.Get()->GetText(), Tr("trials.common.claim_all"));
    EXPECT_FALSE(Shown(harbour._actionStage.Get()));

    harbour._actionButton.Get()->Press();
    // One press makes one claim call for both rewards, and the screen's callback runs once as
    // well.
    EXPECT_EQ(rig.trials.claims, 1);
    EXPECT_EQ(claimed, 1);
    EXPECT_TRUE(entered.empty());
    // No Enter has happened since the press: the same card updates itself in place, so harbour and
    // reward stay valid.
    EXPECT_FALSE(Shown(harbour._actionButton.Get())) << "completed and claimed: nothing left to do";
    EXPECT_EQ(reward._tagLabel.Get()->GetText(), Tr("trials.common.owned"));
    EXPECT_TRUE(Shown(reward._ownedMark.Get()));
    EXPECT_FALSE(Shown(reward._rays.Get()));
    EXPECT_EQ(reward._tagPlate.Get()->GetColor(), reward._ownedColor);
}

// A finger on the screen, not a pressed button: the window scaled down for a
// notch, the tap inside the scroll view, on a button drawn at half size.
TEST_F(TrialsWindow, ATapOnTheOpenStagesStartButtonInTheScaledWindowEntersThatStage)
{
    // Passing c1 opens c2, the stage card at index 1 that is tapped below.
    rig.trials.passedStages = {"c1"};
    // The screen is 960 high, but its safe area starts at 40 and is 860 high, so 40 is lost at one
    // end and 60 at the other.
    screen = &TrialsScreen::Create(rig.assets, rig.ui.canvasObject)
                  .Construct(rig.trials, rig.ui.localization, rig.assets,
                      {.EnterStage = [this](const TrialStageTicket& t) { entered.push_back(t); },
                          .Home = {},
                          .Claimed = {},
                          .CarIcon = {},
                          .Screen = [] { return TrialsWindowFitter::Screen{960.0f, {0, 40, 540, 860}}; }});
    screen->Enter();
    // Lets the layout settle before the button's corners are read.
    rig.ui.Frame(2);
    // Guards the premise: at full scale the tap would prove nothing about a scaled window.
    ASSERT_LT(screen->_windowFitter.Get()->Scale(), 1.0f);
    Engine::Button* start = CardAt(0).StageCards().at(1).Get()->_startButton.Get();
    ASSERT_TRUE(Shown(start));
    const auto corners = start->GetObject()->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are opposite, so their average is the centre: 100 and 300 give 200. World
    // corners already include the window's scale.
    const Engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    // Press and release fall on separate frames at the same point, so the scroll view sees no
    // drag.
    rig.ui.input.PointerDown(centre);
    rig.ui.Frame();
    rig.ui.input.PointerUp(centre);
    rig.ui.Frame();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].Trial, &rig.trials.trials[0]);
    EXPECT_EQ(entered[0].StageIndex, 1);
}

TEST_F(TrialsWindow, ATrialWithoutStagesOffersNothingToStart)
{
    // Added before Open, because push_back may move the trials while cards and tickets hold their
    // addresses.
    rig.trials.trials.push_back(MakeTrial("empty", {}));
    Open();
    TrialCard& empty = CardAt(2);
    // Canyon, earlier in the list and uncompleted, is the one unfolded.
    EXPECT_FALSE(empty.IsExpanded());
    EXPECT_FALSE(Shown(empty._actionButton.Get()));
    EXPECT_EQ(empty._progress.Get()->GetText(), "0/0");
}

TEST_F(TrialsWindow, ALanguageChangeRetranslatesTheCardsAndRemakesTheStageCards)
{
    Open();
    // Switched while the window is open, with no new Enter, so the cards have to react by
    // themselves.
    rig.ui.localization.Use("de");
    EXPECT_EQ(CardAt(0)._toggleLabel.Get()->GetText(), "ETAPPEN AUSBLENDEN");
    EXPECT_EQ(CardAt(1)._toggleLabel.Get()->GetText(), "ETAPPEN ZEIGEN");
    ASSERT_EQ(CardAt(0).StageCards().size(), 3u);
    // Read through CardAt again, because the stage cards from before the switch have been
    // replaced.
    EXPECT_EQ(CardAt(0).StageCards()[0].Get()->_stageLabel.Get()->GetText(), rig.trials.texts.Text("trials.common.stage_n", 1));
    // Makes sure the translation differs from the English text; were they equal, the check above
    // would pass without any retranslation.
    EXPECT_NE(rig.trials.texts.Text("trials.common.stage_n", 1), "STAGE 1");
}

TEST_F(TrialsWindow, LeavingRemovesTheCardsAndCloseGoesHome)
{
    Open();
    screen->_closeButton.Get()->Press();
    EXPECT_EQ(homes, 1);
    // Closing only calls Home. Leaving the screen is up to whoever handles that call, so the test
    // does it itself.
    screen->Exit();
    EXPECT_TRUE(screen->Cards().empty());
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
    screen->Enter();
    EXPECT_EQ(screen->Cards().size(), 2u) << "made afresh on every visit";
    EXPECT_FLOAT_EQ(screen->_scroll.Get()->VerticalNormalizedPosition(), TrialsScreen::ScrollTop);
}

// The home screen's trials button.
class TrialsHomeButton : public ::testing::Test {
protected:
    // Construct reads the lock, so a test scripts it before calling this.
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
    // A locked tap must not reach the window callback.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(button->_hintText.Get()->GetText(), "UNLOCKS AT LEVEL 12");
    EXPECT_EQ(rig.trials.analytics.events.size(), 0u) << "the recording analytics counts stage events only";
    // 12 frames for 0.2 s means 60 frames a second, the rate used for the counts below.
    rig.ui.Frame(12); // 0.2 s
    EXPECT_FLOAT_EQ(HintAlpha(), 1.0f);
    rig.ui.Frame(90); // 1.5 s into the hold: tapped again, the fade starts over
    button->_button.Get()->Press();
    // 12 frames of fade-in and 110 of the 120 held. The first tap's hold had only 30 frames left,
    // so without a restart the hint would be gone by now.
    rig.ui.Frame(12 + 110);
    EXPECT_FLOAT_EQ(HintAlpha(), 1.0f) << "still held 2 s after the second tap's fade-in";
    // 150 frames after the fade-in; hold and fade-out together take 120 + 24 = 144.
    rig.ui.Frame(40); // past the 0.4 s fade-out
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
}

TEST_F(TrialsHomeButton, UnlockedATapOpensTheWindow)
{
    Build();
    EXPECT_FLOAT_EQ(button->_canvasGroup.Get()->Alpha(), 1.0f);
    button->_button.Get()->Press();
    EXPECT_EQ(opened, 1);
    // An unlocked tap opens the window without showing the hint.
    EXPECT_FLOAT_EQ(HintAlpha(), 0.0f);
}

} // namespace
} // namespace CodeBase::Trials
