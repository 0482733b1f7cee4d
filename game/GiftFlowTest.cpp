/*
 * Plays the way from a race's end through the gift screen and the garage on a booted game, with
 * the gift record seeded as a saved preference. Each test enters the gift progress state directly
 * instead of driving a race, then acts by taps and waits with bounded runs, since the bar, the
 * videos and the screen changes take time. Results are read from the services, the screens' own
 * parts and the saved text, so a value that is right in memory but never saved is caught too.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GiftProgress.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "engine/scene/Object.h"
#include "game/GiftProgressState.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "garage/CarShop.h"
#include "garage/CarShopScreen.h"
#include "garage/GiftScreen.h"
#include "garage/TabButton.h"
#include "ui/CarShopButton.h"
#include "garage/IGiftProgressService.h"
#include "platform/IAdService.h"
#include "ui/HomeScreenState.h"
#include "ui/LocalizedLabel.h"

namespace {

using CodeBase::Data::CarModelId;
using CodeBase::Data::GiftStatus;
using CodeBase::Garage::GiftScreen;
using CodeBase::Testing::GameRig;

// A player whose gift meter stands at `percent`, on the home screen.
void BootWithMeter(GameRig& rig, int percent)
{
    // The record has to be in the store before Boot, because the gift record is loaded once during
    // start-up. For 90 the text is {"Percent":90,"ReceivedGifts":[]}, a player who has no gift
    // yet.
    rig.preferences.SetString("gift", R"({"Percent":)" + std::to_string(percent) + R"(,"ReceivedGifts":[]})");
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
}

// Asks the service for its list on each call, so it sees the status at that moment. An unknown id
// fails the test through ADD_FAILURE and still returns a value, because ASSERT macros cannot be
// used in a function that returns one.
GiftStatus StatusOf(GameRig& rig, CarModelId id)
{
    for (const CodeBase::Data::Gift& gift : rig.Service<CodeBase::Garage::IGiftProgressService>().GetGifts())
        if (gift.Id == id)
            return gift.Status;
    ADD_FAILURE() << "no such gift";
    return GiftStatus::Locked;
}

// The way back from a won race with a full meter: the bar climbs from 90 to
// 100, the gift is received and saved, the claim's video makes it the
// player's current car and the next race begins; after a restart the gift
// reads owned and the next one is being earned.
TEST(GiftFlow, AFullMeterGivesTheGiftCarThroughItsClaimAndItStaysOwnedAfterARestart)
{
    GameRig rig;
    // One step of the meter is 10, so 90 is the value from which a single win reaches 100.
    BootWithMeter(rig, 90);
    auto& ads = rig.Service<CodeBase::Platform::IAdService>();
    // The claim is checked for being tappable further down and is paid for with a video, so one
    // has to be loaded before the gift screen opens.
    ASSERT_TRUE(rig.RunUntil([&] { return ads.IsRewardedVideoReady(); }, 600)) << "the ad stand-in loads a video";
    auto& gifts = rig.Service<CodeBase::Garage::IGiftProgressService>();
    ASSERT_EQ(gifts.GetCurrentGift()->Id, CarModelId::HatchPup);

    // Enter opens the gift screen in the same call, so the next check needs no run in between.
    rig.Machine()->Enter<CodeBase::Infrastructure::States::GiftProgressState>();
    ASSERT_TRUE(Managers::UI()->IsShown<GiftScreen>()) << "a gift is locked: its screen, not the next race";
    GiftScreen& screen = *Managers::UI()->Screen<GiftScreen>();
    CodeBase::Garage::RewardedVideoButton& claim = *screen._claimGiftButton.Get();
    // Checked before the game runs on, so the wait that follows proves the button appears later
    // and was not there from the start.
    EXPECT_FALSE(claim.IsShown());
    ASSERT_TRUE(rig.RunUntil([&] { return claim.IsShown(); }, 240));
    EXPECT_EQ(gifts.Progress().Percent, 100);
    EXPECT_EQ(StatusOf(rig, CarModelId::HatchPup), GiftStatus::Received);
    // Read from the store, not from the service: the receipt must be saved before the claim is
    // even tapped.
    EXPECT_NE(rig.preferences.GetString("gift").find("\"ReceivedGifts\":[18]"), std::string::npos)
        << rig.preferences.GetString("gift");
    EXPECT_TRUE(screen._raysFx.Get()->ActiveSelf());
    ASSERT_TRUE(claim.IsInteractable());

    rig.Tap(*claim.GetObject());
    // The second tap is deliberate and comes with no run in between; the car count below shows
    // that it buys nothing more.
    rig.Tap(*claim.GetObject());
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 600));
    auto& saved = rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>();
    EXPECT_EQ(saved.Progress().CurrentModelId, CarModelId::HatchPup);
    // Counts the matching cars instead of looking for one, so a car given twice fails the test as
    // well as a car not given.
    int hatchPups = 0;
    for (const auto& car : saved.Progress().PlayerCars)
        hatchPups += car.ModelId == CarModelId::HatchPup ? 1 : 0;
    EXPECT_EQ(hatchPups, 1) << "one claim, one car";
    EXPECT_EQ(StatusOf(rig, CarModelId::HatchPup), GiftStatus::Owned);
    // Leaving the gift progress state calls UpdateCurrentGift, and this line and the next check
    // the state after it: an empty meter and the next car.
    EXPECT_EQ(gifts.Progress().Percent, 0) << "the meter starts again for the next gift";
    EXPECT_EQ(gifts.GetCurrentGift()->Id, CarModelId::Flatfour);

    // A second rig stands for the restarted game. Only the two saved records are carried over, so
    // whatever it still knows about the gift must have come from them.
    GameRig again;
    again.preferences.SetString("progress", rig.preferences.GetString("progress"));
    again.preferences.SetString("gift", rig.preferences.GetString("gift"));
    again.Boot();
    ASSERT_TRUE(again.RunUntilState("GameLoopState"));
    EXPECT_EQ(StatusOf(again, CarModelId::HatchPup), GiftStatus::Owned);
    EXPECT_EQ(again.Service<CodeBase::Garage::IGiftProgressService>().GetCurrentGift()->Id, CarModelId::Flatfour);
    EXPECT_EQ(again.Service<CodeBase::Garage::IGiftProgressService>().Progress().Percent, 0);
}

// A meter below full: one step of 10, saved, and the way back (its look
// depending on whether the extra-progress video is on offer).
TEST(GiftFlow, AWinBelowAFullMeterAddsOneStepAndSavesIt)
{
    GameRig rig;
    // 30 plus one step makes 40, far enough from 100 that no gift can be received on the way.
    BootWithMeter(rig, 30);
    rig.Machine()->Enter<CodeBase::Infrastructure::States::GiftProgressState>();
    GiftScreen& screen = *Managers::UI()->Screen<GiftScreen>();
    CodeBase::Garage::BackToMenuButton& back = *screen._backToMenuButton.Get();
    ASSERT_TRUE(rig.RunUntil([&] { return back.GetObject()->ActiveInHierarchy(); }, 600));
    auto& gifts = rig.Service<CodeBase::Garage::IGiftProgressService>();
    EXPECT_EQ(gifts.Progress().Percent, 40);
    EXPECT_NE(rig.preferences.GetString("gift").find("\"Percent\":40"), std::string::npos);
    EXPECT_EQ(StatusOf(rig, CarModelId::HatchPup), GiftStatus::Locked);
    // The offer is asked for instead of assumed, so the test holds both ways: with an offer the
    // extra button shows and the way back reads as a refusal, without one the button is hidden and
    // the way back reads as going on.
    const bool offered = rig.Service<CodeBase::Platform::IAdService>().IsGiftProgressOffered();
    EXPECT_EQ(screen._extraProgressButton.Get()->IsShown(), offered);
    EXPECT_EQ(back._label.Get()->Key(), offered ? "gift.no_thanks" : "gift.continue");
    // The predicate never holds, so this simply lets the game run for the whole limit of 30 before
    // the tap; the false result is expected and ignored.
    rig.RunUntil([] { return false; }, 30);
    rig.Tap(*back.GetObject());
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 600));
    // Still 40 after the way home: leaving the screen must not add a second step.
    EXPECT_EQ(gifts.Progress().Percent, 40);
}

// A full meter declined on the gift screen leaves the gift received: the
// garage's Gifts tab then claims it with a video, and it becomes the
// player's current car.
TEST(GiftFlow, ADeclinedGiftIsClaimedLaterInTheGarage)
{
    GameRig rig;
    BootWithMeter(rig, 90);
    auto& ads = rig.Service<CodeBase::Platform::IAdService>();
    ASSERT_TRUE(rig.RunUntil([&] { return ads.IsRewardedVideoReady(); }, 600));
    rig.Machine()->Enter<CodeBase::Infrastructure::States::GiftProgressState>();
    GiftScreen& screen = *Managers::UI()->Screen<GiftScreen>();
    CodeBase::Garage::BackToMenuButton& back = *screen._backToMenuButton.Get();
    ASSERT_TRUE(rig.RunUntil([&] { return back.GetObject()->ActiveInHierarchy(); }, 600));
    EXPECT_EQ(back._label.Get()->Key(), "gift.no_thanks");
    rig.RunUntil([] { return false; }, 30);
    rig.Tap(*back.GetObject());
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 600));
    EXPECT_EQ(StatusOf(rig, CarModelId::HatchPup), GiftStatus::Received);

    rig.RunUntil([] { return false; }, 5);
    // This tap opens the garage for the first time, which is when the wiring makes its screen, so
    // the screen is fetched only afterwards.
    rig.Tap(*rig.world.FindObjectOfType<CodeBase::UI::CarShopButton>()->GetObject());
    auto& garage = *Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>();
    rig.RunUntil([] { return false; }, 10);
    rig.Tap(*garage._menuTabs.Get()->Tab(CodeBase::Garage::ShopTabId::Gifts)->GetObject());
    ASSERT_EQ(garage.CurrentTab(), CodeBase::Garage::ShopTabId::Gifts);
    CodeBase::Garage::GiftsList& list = *garage._giftsList.Get();
    // The same block is kept through the claim, so it has to take on the new status itself.
    CodeBase::Garage::GiftBlock& received = *list.Block(CarModelId::HatchPup);
    EXPECT_TRUE(received._videoIcon.Get()->ActiveInHierarchy());
    // Flatfour is the gift that follows HatchPup, so it is still locked while HatchPup waits to be
    // claimed.
    CodeBase::Garage::GiftBlock& locked = *list.Block(CarModelId::Flatfour);
    EXPECT_TRUE(locked._lockIcon.Get()->ActiveInHierarchy());
    EXPECT_TRUE(locked._levelBadge.Get()->ActiveInHierarchy());
    rig.Tap(*locked.GetObject());
    EXPECT_FALSE(locked.Selected()) << "a locked gift ignores taps";

    ASSERT_TRUE(rig.RunUntil([&] { return ads.IsRewardedVideoReady(); }, 600));
    rig.Tap(*received.GetObject());
    // The claim finishes only after the video, so the block's own status is awaited before the
    // saved progress is read.
    ASSERT_TRUE(rig.RunUntil([&] { return received.Gift().Status == GiftStatus::Owned; }, 600));
    auto& saved = rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>();
    EXPECT_EQ(saved.Progress().CurrentModelId, CarModelId::HatchPup);
    EXPECT_TRUE(received._bottomLine.Get()->GetObject()->ActiveSelf());
    EXPECT_EQ(StatusOf(rig, CarModelId::HatchPup), GiftStatus::Owned);
    EXPECT_EQ(garage.Showroom()->SelectedModel(), CarModelId::HatchPup);
    EXPECT_FALSE(garage._menuTabs.Get()->Tab(CodeBase::Garage::ShopTabId::Paint)->IsAvailable())
        << "a gift car keeps its own paint";
}

} // namespace
