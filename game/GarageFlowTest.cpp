/*
 * Plays the garage from end to end: a GameRig boots a whole game, frames are run until the home
 * screen shows, and the test then works the garage through its buttons, tabs and palettes. Results
 * are read back in three places: the live progress behind the persistent progress service, the
 * record in the rig's preferences, and the car waiting in the race world. A saved game has to be
 * put into the preferences before Boot, because booting is what loads it. Screens are reached
 * through the static Managers, not through the rig.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cars/CarController.h"
#include "cars/CarPaint.h"
#include "core/CarData.h"
#include "core/ILocalizationService.h"
#include "core/IPersistentProgressService.h"
#include "core/Language.h"
#include "core/PlayerProgress.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/Managers.h"
#include "game/testing/GameRig.h"
#include "garage/CarShop.h"
#include "garage/CarShopScreen.h"
#include "garage/GarageButton.h"
#include "ui/CarShopButton.h"
#include "garage/CarPodium.h"
#include "garage/CustomizationWindow.h"
#include "garage/PodiumRotator.h"
#include "garage/MenuTabs.h"
#include "garage/TabButton.h"
#include "race/IRaceCarService.h"
#include "race/WorldManager.h"
#include "trials/TrialCard.h"
#include "trials/TrialsScreen.h"
#include "ui/HomeScreenState.h"

namespace {

using CodeBase::Data::CarColorId;
using CodeBase::Data::CarModelId;
using CodeBase::Testing::GameRig;

// A player with coins to spend opens the garage from the home screen, buys
// a car, paints it blue and leaves, all by the pointer: the car waiting for
// the next race is that car in that paint, and the save holds both.
TEST(GarageFlow, APointerBuysAndPaintsACarAndTheNextRaceDrivesIt)
{
    GameRig rig;
    // Model 14 is Corsair69 and the only car owned, so Hatch2 is still for sale; 6000 coins cover
    // its price of 1500 with enough left for a second payment to show up in the balance.
    rig.preferences.SetString("progress",
        R"({"LevelId":4,"Money":{"Coins":6000},"CurrentModelId":14,"PlayerCars":[{"ModelId":14}],)"
        R"("Location":{"Current":1,"All":[{"Type":1,"Level":4}]}})");
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    // The UI manager may not exist yet in the first frames, so the predicate tests the pointer
    // before it asks about a screen. The limit of 120 frames turns a hang into a failure.
    ASSERT_TRUE(
        rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
    // A predicate that never holds makes RunUntil a plain wait, here of 5 frames; its result is
    // false by design and is therefore not checked.
    rig.RunUntil([] { return false; }, 5);
    // The service is held by reference and Progress() is called again for each check, so the
    // checks see what the taps have changed in the meantime.
    auto& saved = rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>();
    ASSERT_EQ(saved.Progress().Money.Coins, 6000);

    auto* garageButton = rig.world.FindObjectOfType<CodeBase::UI::CarShopButton>();
    ASSERT_NE(garageButton, nullptr) << "the home screen has a garage button";
    rig.Tap(*garageButton->GetObject());
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::Garage::CarShopScreen>(); }, 30));
    rig.RunUntil([] { return false; }, 20); // pages laid out, the header coloured
    // The screen belongs to the UI manager. Closing the garage hides it, so the references taken
    // from it below stay usable while this game lives.
    auto& garage = *Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>();
    CodeBase::Garage::CarShop& shop = *garage.Showroom();
    EXPECT_EQ(shop.SelectedModel(), CarModelId::Corsair69) << "the current car stands on the podium";
    ASSERT_NE(shop.ModelBody(), nullptr) << "the display model is built";

    // The cheapest car for sale is on the first page, second block.
    CodeBase::Garage::ShopCarList& list = *garage._carList.Get();
    // Checked with ASSERT because the next line dereferences the block; a failed EXPECT would
    // carry on into a null pointer.
    ASSERT_NE(list.Block(CarModelId::Hatch2), nullptr);
    rig.Tap(*list.Block(CarModelId::Hatch2)->GetObject());
    // Selecting a car that is not owned moves only the showroom's selection. The progress still
    // names Corsair69 until the purchase, which is what the check before the buying tap holds
    // fast.
    EXPECT_EQ(shop.SelectedModel(), CarModelId::Hatch2);
    CodeBase::Garage::BuyButton& buy = *list._buyButton.Get();
    ASSERT_TRUE(buy.IsShown());
    ASSERT_TRUE(buy.IsInteractable());
    EXPECT_EQ(saved.Progress().CurrentModelId, CarModelId::Corsair69) << "a preview changes nothing";
    // Buying does three things at once: it adds the car, makes it the current one and takes the
    // price, 6000 - 1500 = 4500.
    rig.Tap(*buy.GetObject());
    EXPECT_TRUE(saved.Progress().ModelExisted(CarModelId::Hatch2));
    EXPECT_EQ(saved.Progress().CurrentModelId, CarModelId::Hatch2);
    EXPECT_EQ(saved.Progress().Money.Coins, 6000 - 1500);
    EXPECT_FALSE(buy.IsShown());
    // The hidden button's object still exists and still gives a place to tap. The 4500 coins left
    // would pay for the car again, so a button that went on listening would show here as 3000.
    rig.Tap(*buy.GetObject()); // a second tap where the button was pays nothing
    EXPECT_EQ(saved.Progress().Money.Coins, 6000 - 1500);

    // The Paint tab, then the seventh default colour (blue).
    CodeBase::Garage::TabButton& paintTab = *garage._menuTabs.Get()->Tab(CodeBase::Garage::ShopTabId::Paint);
    rig.Tap(*paintTab.GetObject());
    ASSERT_EQ(garage.CurrentTab(), CodeBase::Garage::ShopTabId::Paint);
    CodeBase::Garage::ColorPicker& palette = *garage._paintWindow.Get()->_defaultPaint.Get();
    // Corner 0 and corner 2 are opposite corners of the rectangle, so their difference in x is the
    // palette's full width; divided by the number of columns it gives the width of one cell.
    const auto corners = palette._paletteImage.Get()->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    const float cellWidth = (corners[2].x - corners[0].x) / static_cast<float>(palette._gridSize.x);
    // Cells count from zero, so the seventh has index 6 and spans 6 to 7 cell widths from the left
    // edge; 6.5 is its middle. The tap goes by position, which also tests how the palette turns a
    // point into a cell.
    rig.Tap({corners[0].x + cellWidth * 6.5f, (corners[0].y + corners[2].y) * 0.5f});
    EXPECT_EQ(palette.ActiveCell().Id, 6);
    // The cell index and the stored colour differ by one: cell 6 is Blue, which the saved record
    // below writes as 7.
    EXPECT_EQ(saved.Progress().GetCurrentCarData().ColorId, CarColorId::Blue);

    // Closing is the step that writes the changes to the preferences and rebuilds the race car, so
    // the record and the car are examined only after it.
    rig.Tap(*garage._closeShopButton.Get()->GetObject());
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 30));
    const std::string record = rig.preferences.GetString("progress");
    // The record is searched as text, so these checks depend on its exact form: no spaces, and
    // ColorId written directly after ModelId. Number 5 is Hatch2.
    EXPECT_NE(record.find("\"CurrentModelId\":5"), std::string::npos) << record;
    EXPECT_NE(record.find("\"ModelId\":5,\"ColorId\":7"), std::string::npos) << "the bought car is saved blue";

    auto& raceCar = rig.Service<CodeBase::Race::IRaceCarService>();
    EXPECT_EQ(raceCar.ModelId(), CarModelId::Hatch2);
    // From here on the test looks at the car in the race world, a different object from the
    // display model on the podium, to show that the purchase and the paint reached it.
    CodeBase::Cars::Core::CarController& car = *Managers::World()->PlayerCar();
    ASSERT_NE(car.CurrentCarModel(), nullptr);
    auto* paint = car.CurrentCarModel()->GetComponentInChildren<CodeBase::Cars::Core::CarPaint>(true);
    ASSERT_NE(paint, nullptr);
    const Engine::Color blue = paint->PaintMaterial()->GetMainColor();
    // Colour channels run from 0 to 1: 0xD8 is 216, giving about 0.847, and 0x1E is 30, giving
    // about 0.118. The tolerance of 0.01 is about two and a half steps of an 8-bit channel.
    EXPECT_NEAR(blue.b, 0xD8 / 255.0f, 0.01f) << "the race car wears the new paint";
    EXPECT_NEAR(blue.r, 0x1E / 255.0f, 0.01f);
}

// A challenge car is not sold: past the trials' unlock level its GET opens
// the trials window with the trial that rewards it unfolded; below it the
// button stays greyed.
TEST(GarageFlow, AChallengeCarsGetOpensTheTrialsWindowAtTheTrialThatRewardsIt)
{
    // One level on each side of the unlock level 11: 20 has the trials open, 4 has them locked.
    // Each round boots its own game, so nothing carries over.
    for (const int level : {20, 4}) {
        // Adds the level to the message of a failure in this round, which would otherwise not say
        // which of the two games it came from.
        SCOPED_TRACE(level);
        GameRig rig;
        const std::string l = std::to_string(level);
        // The same level goes into LevelId and into the location's Level, so the two agree: for 20
        // the record holds "LevelId":20 and "Level":20.
        rig.preferences.SetString("progress", R"({"LevelId":)" + l
                + R"(,"CurrentModelId":14,"PlayerCars":[{"ModelId":14}],"Location":{"Current":1,"All":[{"Type":1,"Level":)"
                + l + "}]}}");
        rig.Boot();
        ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
        ASSERT_TRUE(rig.RunUntil(
            [] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
        // The garage is entered directly through the UI manager, so this test does not depend on
        // the home screen's button.
        Managers::UI()->Enter<CodeBase::Garage::CarShopScreen>();
        rig.RunUntil([] { return false; }, 20);
        auto& garage = *Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>();
        CodeBase::Garage::ShopCarList& list = *garage._carList.Get();
        // Selected by a call and not by a tap, so it does not matter whether the car's block is on
        // the visible page.
        list.SelectModel(CarModelId::Arrow7); // the zone trial's reward
        CodeBase::Garage::BuyButton& buy = *list._buyButton.Get();
        ASSERT_TRUE(buy.IsShown());
        // The button is shown in both rounds; only whether it can be pressed differs. The locked
        // round ends here, as there is no window to open.
        if (level < 11) {
            EXPECT_FALSE(buy.IsInteractable()) << "the trials are still locked";
            continue;
        }
        ASSERT_TRUE(buy.IsInteractable());
        rig.Tap(*buy.GetObject());
        ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::Trials::TrialsScreen>(); }, 30));
        // Collects the ids of all unfolded cards instead of looking for the wanted one, so the
        // comparison also fails when a further card is open. Empty card references are skipped.
        std::vector<std::string> unfolded;
        for (const auto& card : Managers::UI()->Screen<CodeBase::Trials::TrialsScreen>()->Cards())
            if (card.Get() && card.Get()->IsExpanded())
                unfolded.push_back(card.Get()->GetTrial()->Id());
        EXPECT_EQ(unfolded, std::vector<std::string>{"zone_master"});
    }
}

// Rims are bought once for every car; a model's spoiler list that names a
// spoiler twice, or "none" itself, still gives one item each.
TEST(GarageFlow, RimsBoughtOnOneCarAreOwnedOnEveryCar)
{
    GameRig rig;
    // Both cars are owned from the start, so switching to the second one later costs nothing and
    // any change in coins comes from the rims.
    rig.preferences.SetString("progress",
        R"({"LevelId":4,"Money":{"Coins":5000},"CurrentModelId":14,"PlayerCars":[{"ModelId":14},{"ModelId":5}],)"
        R"("Location":{"Current":1,"All":[{"Type":1,"Level":4}]}})");
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    ASSERT_TRUE(
        rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
    rig.RunUntil([] { return false; }, 5);
    auto& saved = rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>();
    rig.Tap(*rig.world.FindObjectOfType<CodeBase::UI::CarShopButton>()->GetObject());
    auto& garage = *Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>();
    rig.RunUntil([] { return false; }, 10);
    rig.Tap(*garage._menuTabs.Get()->Tab(CodeBase::Garage::ShopTabId::Customization)->GetObject());
    ASSERT_EQ(garage.CurrentTab(), CodeBase::Garage::ShopTabId::Customization);
    CodeBase::Garage::RimsGroup& rims = *garage._customizationWindow.Get()->_rims.Get();
    EXPECT_EQ(rims.SelectedItem(), CodeBase::Data::WheelRimId::Default) << "the car's own rims";

    CodeBase::Garage::PartItem& cheapest = *rims.Item(CodeBase::Data::WheelRimId::Hatch2);
    ASSERT_FALSE(cheapest.IsOwned());
    // Trying rims on puts them on the selection and brings up the buy button, while RimId in the
    // progress stays Default until they are paid for.
    rims.SelectRims(cheapest); // a tap on an item scrolled out of view
    CodeBase::Garage::BuyButton& buy = *rims.Buy();
    ASSERT_TRUE(buy.IsShown());
    EXPECT_EQ(saved.Progress().GetCurrentCarData().RimId, CodeBase::Data::WheelRimId::Default) << "tried, not bought";
    // The balance is read just before paying and compared through the item's own Price(), so the
    // check holds whatever the rims cost in the data, as long as 5000 coins suffice.
    const int coins = saved.Progress().Money.Coins;
    rig.Tap(*buy.GetObject());
    EXPECT_TRUE(cheapest.IsOwned());
    EXPECT_EQ(saved.Progress().Money.Coins, coins - cheapest.Price());
    EXPECT_EQ(saved.Progress().GetCurrentCarData().RimId, CodeBase::Data::WheelRimId::Hatch2);
    EXPECT_FALSE(buy.IsShown());
    // Calls the showroom directly, past the button that is now hidden: the refusal has to come
    // from PurchaseRims itself, which returns false and takes no coins.
    EXPECT_FALSE(garage.Showroom()->PurchaseRims(CodeBase::Data::WheelRimId::Hatch2)) << "owned rims are not sold twice";
    EXPECT_EQ(saved.Progress().Money.Coins, coins - cheapest.Price());

    // The other car: the rims are its to use without paying.
    rig.Tap(*garage._menuTabs.Get()->Tab(CodeBase::Garage::ShopTabId::Cars)->GetObject());
    // A tap on a car that is already owned makes it the current car at once, unlike the preview of
    // a car for sale. The rims checks below rely on that, since they read the current car's data.
    rig.Tap(*garage._carList.Get()->Block(CarModelId::Hatch2)->GetObject());
    ASSERT_EQ(saved.Progress().CurrentModelId, CarModelId::Hatch2);
    rig.Tap(*garage._menuTabs.Get()->Tab(CodeBase::Garage::ShopTabId::Customization)->GetObject());
    // The item is looked up again after the change of car. Because the rims are owned, selecting
    // them writes RimId straight away and leaves the buy button hidden.
    rims.SelectRims(*rims.Item(CodeBase::Data::WheelRimId::Hatch2));
    EXPECT_FALSE(buy.IsShown());
    EXPECT_EQ(saved.Progress().GetCurrentCarData().RimId, CodeBase::Data::WheelRimId::Hatch2);

    CodeBase::Garage::SpoilersGroup& spoilers = *garage._customizationWindow.Get()->_spoilers.Get();
    ASSERT_NE(spoilers.Item(CodeBase::Data::SpoilerId::None), nullptr) << "no spoiler is always offered";
    EXPECT_TRUE(spoilers.Item(CodeBase::Data::SpoilerId::None)->IsOwned());
}

// The custom palette unlocked for exactly its price, then painted from:
// body and rims store their colour indices; the unlock survives a restart;
// and a garage left on the Paint tab opens on the Cars tab when the current
// car has become one that keeps its own paint.
TEST(GarageFlow, TheCustomPaletteUnlocksOnceAndPaintsBodyAndRims)
{
    GameRig rig;
    // The 5000 coins are exactly the price of the custom palette, so the unlock must also work
    // when the balance goes down to zero.
    rig.preferences.SetString("progress",
        R"({"LevelId":4,"Money":{"Coins":5000},"CurrentModelId":14,"PlayerCars":[{"ModelId":14},{"ModelId":18}],)"
        R"("Location":{"Current":1,"All":[{"Type":1,"Level":4}]}})");
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    ASSERT_TRUE(
        rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
    rig.RunUntil([] { return false; }, 5);
    auto& saved = rig.Service<CodeBase::Services::PersistentProgress::IPersistentProgressService>();
    rig.Tap(*rig.world.FindObjectOfType<CodeBase::UI::CarShopButton>()->GetObject());
    auto& garage = *Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>();
    rig.RunUntil([] { return false; }, 10);
    rig.Tap(*garage._menuTabs.Get()->Tab(CodeBase::Garage::ShopTabId::Paint)->GetObject());
    CodeBase::Garage::PaintWindow& paint = *garage._paintWindow.Get();
    CodeBase::Garage::CustomPaintUnlocker& unlocker = *paint._paintUnlocker.Get();
    CodeBase::Garage::ColorPicker& custom = *paint._customPaint.Get();
    CodeBase::Garage::ColorPicker& named = *paint._defaultPaint.Get();
    // Before the unlock the two palettes already act as a pair: the named one carries the
    // highlight and the custom one has no active cell.
    EXPECT_FALSE(custom.InputEnabled()) << "locked, the palette ignores touches";
    EXPECT_TRUE(named.ActiveCell().Id >= 0) << "the car's own colour is highlighted";
    EXPECT_TRUE(custom.ActiveCell().IsEmpty());

    rig.Tap(*unlocker._unlockButton.Get()->GetObject());
    EXPECT_TRUE(unlocker.IsUnlocked());
    EXPECT_EQ(saved.Progress().Money.Coins, 0);
    // The unlock is stored under a preference key of its own, apart from the progress record. A
    // restart that brings back only the progress would lose it.
    EXPECT_EQ(rig.preferences.GetInt("purchases.customPaint"), 1);
    EXPECT_FALSE(unlocker.GetObject()->ActiveSelf());
    EXPECT_TRUE(custom.InputEnabled());

    // For the body, a custom colour takes two fields: ColorId becomes Custom and ColorIndex holds
    // the cell index unchanged, here 7.
    custom.SelectAt(7);
    // A reference into the live progress, so each check below sees what the palettes have just
    // written. It stands for the car that is current now, and the current car is changed further
    // down.
    CodeBase::Data::CarData& car = saved.Progress().GetCurrentCarData();
    EXPECT_EQ(car.ColorId, CarColorId::Custom);
    EXPECT_EQ(car.ColorIndex, 7);
    EXPECT_TRUE(named.ActiveCell().IsEmpty()) << "one highlight across both palettes";
    // The same two palettes serve body and rims; the mode decides which of the car's fields a
    // selection writes.
    rig.Tap(*paint._rimsModeButton.Get()->GetObject());
    ASSERT_EQ(paint.ActiveMode(), CodeBase::Garage::PaintModeType::Rims);
    custom.SelectAt(7);
    // Rims keep both palettes in one number: custom cell 7 is stored as 8, one above its index,
    // and named cell 2 as -2. The sign tells here which palette the colour came from.
    EXPECT_EQ(car.RimColorIndex, 8);
    named.SelectAt(2);
    EXPECT_EQ(car.RimColorIndex, -2);
    EXPECT_EQ(car.ColorIndex, 7) << "the body keeps its paint";

    // The garage is closed with Paint as its last tab, which sets up the check that reopening
    // cannot return to a tab the new car does not have.
    rig.Tap(*garage._closeShopButton.Get()->GetObject());
    ASSERT_TRUE(rig.RunUntil([] { return Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 30));
    // The current car is changed in the progress while the garage is hidden, so the garage has to
    // work out its tabs afresh when it is shown again.
    saved.Progress().CurrentModelId = CarModelId::HatchPup; // a gift car: no Paint tab
    rig.Tap(*rig.world.FindObjectOfType<CodeBase::UI::CarShopButton>()->GetObject());
    ASSERT_TRUE(Managers::UI()->IsShown<CodeBase::Garage::CarShopScreen>());
    EXPECT_EQ(garage.CurrentTab(), CodeBase::Garage::ShopTabId::Cars);
    EXPECT_FALSE(garage._menuTabs.Get()->Tab(CodeBase::Garage::ShopTabId::Paint)->IsAvailable());

    // A second game stands in for the restart. Its preferences start without the first game's
    // values, so the progress and the purchase flag are both copied over before Boot.
    GameRig again;
    again.preferences.SetString("progress", rig.preferences.GetString("progress"));
    again.preferences.SetInt("purchases.customPaint", rig.preferences.GetInt("purchases.customPaint"));
    again.Boot();
    // Waits until the garage screen exists, not until it is shown: the unlocker must know its
    // state from the start, without the player opening the garage.
    ASSERT_TRUE(again.RunUntil([] { return Managers::UI() && Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>(); }, 600));
    EXPECT_TRUE(Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>()->_paintWindow.Get()->_paintUnlocker.Get()->IsUnlocked());
}

// Leaving the garage untouched saves nothing and keeps the race car as it
// is; opening the Paint tab counts as a change (it paints the car's colour
// again), so leaving then saves and rebuilds the race car.
TEST(GarageFlow, OnlyAChangedGarageSavesAndRebuildsTheRaceCar)
{
    GameRig rig;
    // No progress is put in, so this is a new player's game.
    rig.Boot();
    ASSERT_TRUE(rig.RunUntilState("GameLoopState"));
    ASSERT_TRUE(
        rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 120));
    rig.RunUntil([] { return false; }, 5);
    CodeBase::Cars::Core::CarController& car = *Managers::World()->PlayerCar();
    // The address of the model stands for its identity: the same pointer means the car was left
    // alone, a different one that it was built anew.
    const Engine::Object* model = car.CurrentCarModel();
    // Whether the boot has already stored a record is left open; the test only demands that an
    // untouched visit changes neither the key's presence nor its text.
    const bool storedBefore = rig.preferences.HasKey("progress");
    const std::string before = storedBefore ? rig.preferences.GetString("progress") : "";
    auto* button = rig.world.FindObjectOfType<CodeBase::UI::CarShopButton>();
    rig.Tap(*button->GetObject());
    auto& garage = *Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>();
    rig.Tap(*garage._closeShopButton.Get()->GetObject());
    ASSERT_TRUE(Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>());
    EXPECT_EQ(rig.preferences.HasKey("progress"), storedBefore);
    if (storedBefore) {
        EXPECT_EQ(rig.preferences.GetString("progress"), before);
    }
    EXPECT_EQ(car.CurrentCarModel(), model) << "the race car keeps its model";

    // The second visit differs from the first by one tap on the Paint tab. No colour is chosen, so
    // the tab alone is what causes the save and the rebuild.
    rig.Tap(*button->GetObject());
    rig.Tap(*garage._menuTabs.Get()->Tab(CodeBase::Garage::ShopTabId::Paint)->GetObject());
    rig.Tap(*garage._closeShopButton.Get()->GetObject());
    EXPECT_TRUE(rig.preferences.HasKey("progress"));
    EXPECT_NE(car.CurrentCarModel(), model) << "rebuilt from the current car";
}

// A finger dragged across the showroom turns the podium and stops its own
// turning; a tap starts it again.
TEST(GarageFlow, AFingerTurnsThePodium)
{
    GameRig rig;
    rig.Boot();
    ASSERT_TRUE(
        rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 900));
    rig.RunUntil([] { return false; }, 5);
    rig.Tap(*rig.world.FindObjectOfType<CodeBase::UI::CarShopButton>()->GetObject());
    auto& garage = *Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>();
    CodeBase::Garage::PodiumRotator& rotator = *garage.Showroom()->Podium.Get()->Rotator();
    // The component's enabled flag is what tells whether the podium turns by itself; a drag clears
    // it and a tap sets it.
    ASSERT_TRUE(rotator.Enabled()) << "turning by itself";
    const Engine::Vector2 start = GameRig::CentreOf(*garage._podiumInput.Get()->GetObject());
    // The pointer is driven by hand here because a tap has no movement in it. Two frames pass
    // before the first move so that the press is handled on its own.
    rig.game.Input().PointerDown(start);
    rig.RunUntil([] { return false; }, 2);
    // Ten moves of 10 to the right, 100 in all, with a frame after each, so the game sees a
    // continuous drag and not one jump.
    for (int i = 1; i <= 10; ++i) {
        rig.game.Input().PointerMove({start.x + 10.0f * static_cast<float>(i), start.y});
        rig.RunUntil([] { return false; }, 1);
    }
    // Read while the finger is still down, so nothing that happens after the release can affect
    // the angle. Only its sign is checked, not how far a drag turns the podium.
    const float turned = rotator._platformAngles.y;
    // Released where the last move ended, at start.x + 100, so letting go adds no movement.
    rig.game.Input().PointerUp({start.x + 100.0f, start.y});
    rig.RunUntil([] { return false; }, 3);
    EXPECT_FALSE(rotator.Enabled()) << "a drag stops the turning";
    EXPECT_LT(turned, 0.0f) << "dragged to the right, turned the other way round";
    rig.Tap(start);
    EXPECT_TRUE(rotator.Enabled()) << "a tap starts it again";
}

// A model whose spoiler list names one spoiler twice and "none" itself
// still offers each spoiler once, and "no spoiler" once.
TEST(GarageFlow, ASpoilerListedTwiceIsOneItem)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skyport-garage-spoilers";
    // Clears what an aborted run may have left, since a failed ASSERT returns before the removal
    // at the end. Without this the copy would throw on files that already exist.
    std::filesystem::remove_all(folder);
    // The whole data folder is copied so that one model can be altered while the data used by
    // other tests stays as it is.
    std::filesystem::copy(SKYPORT_DATA_DIR, folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path model = folder / "StaticData" / "CarModels" / "14-Corsair69.json";
    std::ifstream in(model);
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    // The key is searched as text, so the spacing has to match the file exactly: one space after
    // the colon and none inside it.
    const std::string list = R"("AvailableSpoilers": [)";
    const std::size_t at = json.find(list);
    ASSERT_NE(at, std::string::npos);
    // Replaces everything from the key to the first closing bracket, both included; the + 1 takes
    // in the bracket itself. The new text starts with the same key and then names four entries,
    // Shop0 twice and None once.
    json.replace(at, json.find(']', at) - at + 1, list + R"("Shop0", "StockCorsair", "Shop0", "None"])");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the game reads the file.
    std::ofstream(model, std::ios::trunc) << json;

    // The second argument points the game at the altered copy. No progress is put in, so the test
    // relies on a new player's car being the Corsair69 whose file was changed.
    GameRig rig({}, folder);
    rig.Boot();
    ASSERT_TRUE(
        rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 900));
    rig.RunUntil([] { return false; }, 5);
    rig.Tap(*rig.world.FindObjectOfType<CodeBase::UI::CarShopButton>()->GetObject());
    auto& garage = *Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>();
    rig.Tap(*garage._menuTabs.Get()->Tab(CodeBase::Garage::ShopTabId::Customization)->GetObject());
    CodeBase::Garage::SpoilersGroup& spoilers = *garage._customizationWindow.Get()->_spoilers.Get();
    // The four names come down to three items: Shop0, StockCorsair and None. None is offered in
    // any case, so adding it without a check would give it twice.
    EXPECT_EQ(spoilers.ItemCount(), 3);
    EXPECT_NE(spoilers.Item(CodeBase::Data::SpoilerId::None), nullptr);
    EXPECT_NE(spoilers.Item(CodeBase::Data::SpoilerId::Shop0), nullptr);
    EXPECT_NE(spoilers.Item(CodeBase::Data::SpoilerId::StockCorsair), nullptr);
    std::filesystem::remove_all(folder);
}

// A language change while the garage is shown re-translates what it shows.
TEST(GarageFlow, TheGarageFollowsALanguageChange)
{
    GameRig rig;
    rig.preferences.SetString("progress",
        R"({"LevelId":4,"Money":{"Coins":6000},"CurrentModelId":14,"PlayerCars":[{"ModelId":14}],)"
        R"("Location":{"Current":1,"All":[{"Type":1,"Level":4}]}})");
    rig.Boot();
    ASSERT_TRUE(
        rig.RunUntil([] { return Managers::UI() && Managers::UI()->IsShown<CodeBase::UI::HomeScreenState>(); }, 900));
    rig.RunUntil([] { return false; }, 5);
    rig.Tap(*rig.world.FindObjectOfType<CodeBase::UI::CarShopButton>()->GetObject());
    auto& garage = *Managers::UI()->Screen<CodeBase::Garage::CarShopScreen>();
    CodeBase::Garage::ShopCarList& list = *garage._carList.Get();
    // Hatch2 is not owned, so the tap brings up the buy button, whose label joins a translated
    // word and the price.
    rig.Tap(*list.Block(CarModelId::Hatch2)->GetObject());
    CodeBase::Garage::BuyButton& buy = *list._buyButton.Get();
    EXPECT_EQ(buy._priceLabel.Get()->GetText(), "BUY 1500");
    // No frame is run between the change and the checks: the labels have to be translated again
    // within this call, not on the next update.
    rig.Service<CodeBase::Services::Localization::ILocalizationService>().ChangeLanguage(
        CodeBase::Services::Localization::Language("German", "de", Engine::SystemLanguage::German));
    EXPECT_EQ(buy._priceLabel.Get()->GetText(), "KAUFEN 1500");
    EXPECT_EQ(list._shopHeader.Get()->_categoryLabel.Get()->GetText(), "UNGEWÖHNLICH");
}

} // namespace
