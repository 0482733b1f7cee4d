#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "ui/EndGameUI.h"
#include "ui/LocalizedLabels.h"
#include "ui/testing/FakeRewardServices.h"
#include "ui/testing/ScreenRig.h"

namespace {

using namespace CodeBase::UI;

// The win screen from its template, with a race reward of 100 coins (175
// once the race-complete bonus of 75 is added).
class WinScreenClaims : public ::testing::Test {
protected:
    void SetUp() override
    {
        win = rig.Build("UI/Screen/WinScreen")->GetComponent<EndGameUI>();
        win->Construct(rig.localization, progress, ads, [this] { ++leads; });
        LocalizedLabels::Bind(*rig.canvasObject, rig.localization);
        claims = win->_claimButtons.Get();
        ASSERT_NE(claims, nullptr);
    }
    void Open(bool won = true)
    {
        win->SetWon(won);
        win->Enter();
        rig.Frame();
    }
    void Seconds(float seconds) { rig.Frame(static_cast<int>(seconds * 60.0f) + 1); }

    static Engine::Button& ButtonOf(Engine::Component& c) { return *c.GetObject()->GetComponent<Engine::Button>(); }
    static bool Shown(Engine::Component& c) { return c.GetObject()->ActiveInHierarchy(); }
    static bool Live(Engine::Component& c) { return Shown(c) && ButtonOf(c).IsInteractable(); }
    ClaimRewardButton& Single() { return *claims->_claimSingleButton.Get(); }
    ClaimRewardButton& Offline() { return *claims->_claimOfflineButton.Get(); }
    ClaimMultiplierRewardButton& Multiplier() { return *claims->_claimMultiplierButton.Get(); }
    static std::string TextOf(const Engine::Handle<Engine::Text>& text) { return text.Get()->GetText(); }

    Testing::ScreenRig rig;
    Testing::FakeGameProgress progress;
    Testing::FakeAdService ads;
    EndGameUI* win = nullptr;
    ClaimButtonsGroup* claims = nullptr;
    int leads = 0;
};

TEST_F(WinScreenClaims, AVideoReadyOffersTheDoubledRewardAndThePlainClaimOnlyAfterTheDelay)
{
    Open();
    EXPECT_EQ(progress.bonusesAdded, 1);
    EXPECT_TRUE(Live(Multiplier()));
    EXPECT_EQ(TextOf(Multiplier()._rewardText), "+350");
    EXPECT_FALSE(Shown(Single()));
    EXPECT_FALSE(Shown(Offline()));
    EXPECT_FALSE(win->NextButton.Get()->GetObject()->ActiveSelf());

    Seconds(1.5f);
    EXPECT_FALSE(Shown(Single()));
    Seconds(0.6f);
    EXPECT_TRUE(Live(Single()));
    EXPECT_EQ(TextOf(Single()._rewardText), "175 IS ENOUGH");
    EXPECT_EQ(progress.coins, 0) << "nothing is paid before a claim";
}

TEST_F(WinScreenClaims, NoVideoReadyOffersThePlainClaimAloneWithTheBareNumber)
{
    ads.videoReady = false;
    Open();
    EXPECT_TRUE(Live(Offline()));
    EXPECT_EQ(TextOf(Offline()._rewardText), "175");
    EXPECT_FALSE(Shown(Multiplier()));
    Seconds(3.0f);
    EXPECT_FALSE(Shown(Single()));
}

TEST_F(WinScreenClaims, ADoubleTapOnThePlainClaimPaysOnceAndLeadsOnOnce)
{
    ads.videoReady = false;
    Open();
    ButtonOf(Offline()).Press();
    ButtonOf(Offline()).Press();
    rig.Frame();
    EXPECT_EQ(progress.coins, 175);
    EXPECT_EQ(progress.claims, 1);
    EXPECT_EQ(leads, 1);
    EXPECT_TRUE(Shown(Offline())) << "a locked button stays on screen, greyed out";
    EXPECT_FALSE(Live(Offline()));
}

TEST_F(WinScreenClaims, AWatchedVideoPaysTheDoubledRewardOnce)
{
    Open();
    ButtonOf(Multiplier()).Press();
    ASSERT_EQ(ads.videosShown, std::vector<std::string>{"End_Level_Winnings"});
    EXPECT_FALSE(Live(Multiplier())) << "no second video while one plays";
    EXPECT_EQ(progress.coins, 0);
    ads.CompleteVideo();
    EXPECT_EQ(progress.coins, 350);
    EXPECT_EQ(leads, 1);
    ads.SetVideoReady(true);
    EXPECT_FALSE(Live(Multiplier())) << "a claimed reward is not offered again";
    Seconds(3.0f);
    EXPECT_FALSE(Shown(Single())) << "the plain claim never comes once a claim started";
    EXPECT_EQ(progress.claims, 1);
}

TEST_F(WinScreenClaims, APlainClaimWhileTheVideoPlaysIgnoresTheVideosLateReward)
{
    Open();
    ButtonOf(Multiplier()).Press();
    Seconds(2.1f);
    ASSERT_TRUE(Live(Single()));
    ButtonOf(Single()).Press();
    ads.CompleteVideo();
    EXPECT_EQ(progress.coins, 175);
    EXPECT_EQ(progress.claims, 1);
    EXPECT_EQ(leads, 1);
}

TEST_F(WinScreenClaims, AVideoClosedWithoutRewardLeavesTheButtonsToComeBack)
{
    Open();
    ButtonOf(Multiplier()).Press();
    ads.pendingReward = nullptr; // closed early: no reward
    ads.SetVideoReady(false);
    EXPECT_TRUE(Shown(Multiplier()));
    EXPECT_FALSE(Live(Multiplier()));
    Seconds(2.1f);
    EXPECT_TRUE(Live(Single())) << "the plain claim still comes after its delay";
    ads.SetVideoReady(true);
    EXPECT_TRUE(Live(Multiplier())) << "the next video brings the doubling back";
    EXPECT_EQ(progress.coins, 0);
}

TEST_F(WinScreenClaims, AFinishedRaceThatWasNotWonPaysNothingAndLeadsOn)
{
    Open(false);
    EXPECT_FALSE(Shown(*claims));
    EXPECT_EQ(progress.bonusesAdded, 0);
    ASSERT_TRUE(Shown(*win->NextButton.Get()));
    ButtonOf(*win->NextButton.Get()).Press();
    EXPECT_EQ(leads, 1);
    EXPECT_EQ(progress.coins, 0);
}

TEST_F(WinScreenClaims, EveryVisitOffersItsClaimsAfresh)
{
    ads.videoReady = false;
    Open();
    ButtonOf(Offline()).Press();
    win->Exit();
    progress.reward = 40;
    Open();
    EXPECT_TRUE(Live(Offline()));
    ButtonOf(Offline()).Press();
    EXPECT_EQ(progress.coins, 175 + 40);
    EXPECT_EQ(leads, 2);
}

TEST_F(WinScreenClaims, ALanguageChangeRetranslatesThePlainClaim)
{
    Open();
    Seconds(2.1f);
    rig.localization.Use("de");
    EXPECT_EQ(TextOf(Single()._rewardText), "175 REICHEN MIR");
}

} // namespace
