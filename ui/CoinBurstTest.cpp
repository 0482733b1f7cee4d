/*
 * Plays the coin burst against a stepped clock and checks the coins' flight, the pool's numbers,
 * the counter's count and the moment of the callback. The fixture supplies the layer the coins fly
 * in and a counter showing 100; a test that wants coins calls Initialize with both first. A coin
 * counts as flying while it is an active child of the layer. The last test reaches the same burst
 * through the win screen and a fake ad service.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/ClaimMultiplierRewardButton.h"
#include "ui/CoinsCounter.h"
#include "ui/EndGameUI.h"
#include "ui/LocalizedLabels.h"
#include "ui/testing/FakeRewardServices.h"
#include "ui/CurrencyFx.h"
#include "ui/FxService.h"
#include "ui/testing/MenuRig.h"

namespace {

using namespace CodeBase::UI;

class CoinBurst : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = rig.screens.world.CreateObject("Fx", rig.screens.canvasObject);
        auto& rect = layer->AddComponent<Engine::RectTransform>();
        // Anchors in opposite corners and a size delta of zero stretch the layer over its whole
        // parent.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        // Set before Construct, which shows the balance at once, so the tests start from a
        // displayed 100.
        rig.progress.Money.Coins = 100;
        counter = rig.screens.Build("UI/CoinsCounter")->GetComponent<CoinsCounter>();
        counter->Construct(rig.progress);
    }
    std::vector<Engine::Object*> FlyingCoins() const
    {
        std::vector<Engine::Object*> coins;
        // Coins back in the pool stay children of the layer but are inactive, so the active ones
        // are those in flight.
        for (Engine::Transform* child : layer->GetTransform().Children())
            if (child->GetObject().ActiveSelf())
                coins.push_back(&child->GetObject());
        return coins;
    }
    static Engine::Vector2 At(Engine::Object* coin)
    {
        return coin->GetComponent<Engine::RectTransform>()->AnchoredPosition();
    }

    // Declared before fx, which is built from its static data and assets; members are initialised
    // in the order of declaration.
    Testing::MenuRig rig;
    FxService fx{rig.staticData, rig.assets};
    Engine::Object* layer = nullptr;
    CoinsCounter* counter = nullptr;
};

TEST_F(CoinBurst, BeforeItIsBoundTheRewardOnlyCallsBackAtOnce)
{
    int done = 0;
    // Without Initialize there is no layer or counter to play on, yet the callback must still run
    // or a caller waiting for it would never go on.
    fx.PlayRewardedCoins(350, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(FlyingCoins().empty());
}

TEST_F(CoinBurst, TwentyCoinsSpreadAroundTheCentreHangAndLandWhileTheCounterCountsUp)
{
    fx.Initialize(*layer, *counter);
    EXPECT_EQ(fx.Effect()->Pool().Created(), CurrencyFx::PoolCapacity);
    int done = 0;
    // The balance becomes 450 while the counter goes on showing 100. Had this started the
    // counter's own 0.7 s count, the check for 100 at 0.9 s would fail.
    rig.progress.Money.AddCoinsSilent(350);
    fx.PlayRewardedCoins(350, [&done] { ++done; });
    ASSERT_EQ(FlyingCoins().size(), 20u);
    rig.Seconds(0.55f); // the burst is out
    // Filled in the layer's child order, which has to match the launch order for index i to stand
    // for coin i.
    std::vector<float> angles;
    for (Engine::Object* coin : FlyingCoins()) {
        const Engine::Vector2 p = At(coin);
        const float distance = std::hypot(p.x, p.y);
        // The burst radius runs from 270 to 540 units, with 30 units of slack at either end.
        EXPECT_GE(distance, 270.0f - 30.0f);
        EXPECT_LE(distance, 540.0f + 30.0f);
        angles.push_back(std::atan2(p.y, p.x) * 180.0f / std::numbers::pi_v<float>);
    }
    // Coin i leaves at 18 x i degrees, give or take the jitter and scatter.
    for (std::size_t i = 0; i < angles.size(); ++i) {
        // atan2 answers within -180 to 180 degrees, so the difference is folded to the nearest
        // turn: coin 15 leaves at 270 and reads about -90, and the difference of -360 becomes 0.
        float off = std::remainder(angles[i] - 18.0f * static_cast<float>(i), 360.0f);
        EXPECT_LE(std::abs(off), 11.5f + 6.5f) << "coin " << i;
    }
    rig.Seconds(0.35f); // 0.9 s: every coin still hangs (0.4 to 0.9 s)
    for (Engine::Object* coin : FlyingCoins())
        EXPECT_GE(std::hypot(At(coin).x, At(coin).y), 200.0f);
    EXPECT_EQ(counter->DisplayedCoins(), 100);
    rig.Seconds(2.0f); // 2.9 s: the count (1.8 s + 0.9 s) is over; every coin is home
    EXPECT_EQ(counter->DisplayedCoins(), 450);
    EXPECT_TRUE(FlyingCoins().empty());
    // The count ends at 2.7 s and the gain is held for another 0.4 s, so the callback is due at
    // about 3.1 s: not yet at 2.9 s, but past at 3.4 s.
    EXPECT_EQ(done, 0);
    rig.Seconds(0.5f);
    EXPECT_EQ(done, 1);
}

TEST_F(CoinBurst, TwoBurstsReuseTheCoinsAndThePoolGrowsOnceToTwenty)
{
    fx.Initialize(*layer, *counter);
    fx.PlayRewardedCoins(10, {});
    EXPECT_EQ(fx.Effect()->Pool().Created(), 20);
    rig.Seconds(3.0f);
    // With all twenty back in the pool, the second burst has no need to make more.
    EXPECT_EQ(fx.Effect()->Pool().Available(), 20);
    fx.PlayRewardedCoins(10, {});
    rig.Seconds(3.0f);
    EXPECT_EQ(fx.Effect()->Pool().Created(), 20);
    EXPECT_EQ(fx.Effect()->Pool().Available(), 20);
}

// The win screen's doubled claim: the video's reward flies into the counter
// and the screen leads on once the counter has shown it.
TEST_F(CoinBurst, TheWinScreensDoubledRewardFliesIntoTheCounterBeforeItLeadsOn)
{
    fx.Initialize(*layer, *counter);
    Testing::FakeGameProgress progress;
    Testing::FakeAdService ads;
    int leads = 0;
    auto* win = rig.screens.Build("UI/Screen/WinScreen")->GetComponent<EndGameUI>();
    win->Construct(rig.screens.localization, progress, ads, [&leads] { ++leads; });
    win->SetCoinBurst(&fx, counter);
    // Hidden first, so the check after Enter proves that the screen brings the counter back.
    counter->Hide();
    win->Enter();
    rig.screens.Frame();
    EXPECT_TRUE(counter->GetObject()->ActiveSelf());
    ClaimMultiplierRewardButton& video = *win->_claimButtons.Get()->_claimMultiplierButton.Get();
    video.GetComponent<Engine::Button>()->Press();
    // The press only starts the video; the payment and the burst wait for this.
    ads.CompleteVideo();
    EXPECT_EQ(video.PaidReward(), 350);
    EXPECT_EQ(FlyingCoins().size(), 20u);
    EXPECT_EQ(leads, 0);
    // Long enough for the 2.7 s count and the 0.4 s hold, after which the screen may lead on.
    rig.Seconds(3.5f);
    EXPECT_EQ(leads, 1);
    win->Exit();
    EXPECT_FALSE(counter->GetObject()->ActiveSelf());
}

} // namespace
