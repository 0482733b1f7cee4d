/*
 * Tests the unlock screen, its video button and the covered location switch together, with fake
 * ads and a rig that steps time by hand. The fixture builds the screens, registers them with one
 * manager and enters the home screen; each test then clicks buttons directly and checks state
 * after set spans of time. The spans bracket when the switch happens and when a cover is gone, so
 * changing an animation's length can break them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/HomeScreenState.h"
#include "ui/LevelProgressBar.h"
#include "ui/LocalizedLabels.h"
#include "ui/LocationClaimButton.h"
#include "ui/LocationSwitchButton.h"
#include "ui/LocationSwitchScreen.h"
#include "ui/LocationSwitchState.h"
#include "ui/LocationUnlockScreen.h"
#include "ui/UIManager.h"
#include "ui/testing/FakeRewardServices.h"
#include "ui/testing/MenuRig.h"

namespace {

using namespace CodeBase::UI;
using CodeBase::Data::LocationType;

// The home screen, the unlock screen and the location switch under one
// screen manager, as the gameplay scene has them.
class LocationScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.factory.Initialize(*rig.screens.canvasObject);
        ui = &rig.screens.world.CreateObject("Managers")->AddComponent<UIManager>();
        home = rig.screens.Build("UI/Screen/HomeScreen")->GetComponent<HomeScreenState>();
        home->Construct(rig.progress, rig.screens.localization, {});
        unlock = rig.screens.Build("UI/Screen/UnlockLocationScreen")->GetComponent<LocationUnlockScreen>();
        unlock->Construct(rig.progress.Location, rig.location, *ui, rig.screens.localization);
        unlock->_locationClaimButton.Get()->Construct(ads, rig.location);
        button = home->LocationButton.Get();
        button->Construct(*ui, rig.location);
        // Runs after both screens are built, so that it reaches the labels of each.
        LocalizedLabels::Bind(*rig.screens.canvasObject, rig.screens.localization);
        ui->AddSceneScreen(*home);
        ui->AddSceneScreen(*unlock);
        // The manager takes ownership on the next line; the raw pointer is kept for the tests that
        // call the state directly.
        switchState = new LocationSwitchState(*ui, rig.factory, rig.location);
        ui->AddScreen(std::unique_ptr<LocationSwitchState>(switchState));
        ui->Enter<HomeScreenState>();
        rig.screens.Frame();
    }
    // The game loop rebuilds the race and enters the home screen on a switch.
    void FollowSwitchHome()
    {
        // Not part of SetUp, so a test that needs the return home after a switch has to call this
        // first.
        followSwitch = rig.location.Changed.Subscribe([this] { ui->Enter<HomeScreenState>(); });
    }
    // Writes the record without telling any screen, so it belongs before the click that opens the
    // unlock screen.
    void AtLevel(int level) { rig.progress.Location.Selected().Level = level; }
    LevelProgressBar& Bar() { return *unlock->_levelProgressBar.Get(); }
    LocationClaimButton& Claim() { return *unlock->_locationClaimButton.Get(); }
    static bool Shown(const Engine::Component& c) { return c.GetObject()->ActiveInHierarchy(); }
    int Covers() const
    {
        // Looks only at direct children of the canvas and skips those already destroyed.
        int count = 0;
        for (Engine::Transform* child : rig.screens.canvasObject->GetTransform().Children())
            if (child->GetObject().GetComponent<LocationSwitchScreen>() && !child->GetObject().IsDestroyed())
                ++count;
        return count;
    }

    // Declared before the subscription, so it is destroyed after it and the event's owner is still
    // there when the subscription ends.
    Testing::MenuRig rig;
    Testing::FakeAdService ads;
    UIManager* ui = nullptr;
    HomeScreenState* home = nullptr;
    LocationUnlockScreen* unlock = nullptr;
    LocationSwitchButton* button = nullptr;
    LocationSwitchState* switchState = nullptr;
    Engine::Subscription followSwitch;
};

// One level short of the goal: the bar is shown, while the claim button and the unlocked label
// stay hidden.
TEST_F(LocationScreens, BelowRaceFortyTheUnlockScreenShowsTheWayThereAndNoVideo)
{
    AtLevel(39);
    button->OnButtonClick();
    ASSERT_TRUE(ui->IsShown<LocationUnlockScreen>());
    rig.screens.Frame();
    EXPECT_TRUE(Shown(Bar()));
    EXPECT_EQ(Bar()._levelsText.Get()->GetText(), "39/40");
    // 39 / 40 = 0.975.
    EXPECT_FLOAT_EQ(Bar()._progressLine.Get()->FillAmount(), 0.975f);
    EXPECT_FALSE(Shown(Claim()));
    EXPECT_FALSE(Shown(*unlock->_unlockedLabel.Get()));
    EXPECT_FLOAT_EQ(unlock->_canvasGroup.Get()->Alpha(), 0.0f);
    // The screen starts transparent, and its fade has to be over within this time.
    rig.Seconds(0.8f);
    EXPECT_FLOAT_EQ(unlock->_canvasGroup.Get()->Alpha(), 1.0f);
}

// At exactly 40 the bar gives way to the claim button. The test follows that button from locked to
// unlocked, through the click and on to the switch.
TEST_F(LocationScreens, AtRaceFortyAVideoUnlocksThePortAndTheSwitchFollows)
{
    AtLevel(40);
    // Set before the screen opens, so the button has to read readiness when it is shown. The later
    // change to true reaches it through the event.
    ads.SetVideoReady(false);
    button->OnButtonClick();
    EXPECT_FALSE(Shown(Bar()));
    EXPECT_TRUE(Shown(Claim()));
    EXPECT_TRUE(Shown(*unlock->_unlockedLabel.Get()));
    EXPECT_FALSE(Claim().IsInteractable());
    ads.SetVideoReady(true);
    EXPECT_TRUE(Claim().IsInteractable());

    Claim().OnButtonClick();
    EXPECT_FALSE(Claim().IsInteractable()); // one video per click
    // The first click locked the button, so this one is dropped and the list below holds a single
    // placement.
    Claim().OnButtonClick();
    EXPECT_EQ(ads.videosShown, (std::vector<std::string>{"Unlock_Location"}));
    // The port opens on completion of the video, not on the click; the switch screen and its cover
    // follow without another click.
    ads.CompleteVideo();
    EXPECT_TRUE(rig.location.IsPortUnlocked());
    EXPECT_TRUE(ui->IsShown<LocationSwitchState>());
    EXPECT_EQ(Covers(), 1);
}

// The switch has to fall between 0.6 and 0.8 seconds after the click, and the cover has to be gone
// by 2 seconds even though the home screen is back by then.
TEST_F(LocationScreens, TheCoverSwitchesOnceOpaqueAndIsGoneAfterItsFadeWhateverTheScreen)
{
    rig.progress.Location.UnlockLocation(LocationType::Port, 1);
    FollowSwitchHome();
    button->OnButtonClick();
    ASSERT_TRUE(ui->IsShown<LocationSwitchState>());
    EXPECT_EQ(Covers(), 1);
    rig.Seconds(0.6f);
    EXPECT_EQ(rig.location.switches, 0);
    rig.Seconds(0.2f);
    EXPECT_EQ(rig.location.switches, 1);
    EXPECT_EQ(rig.progress.Location.Current, LocationType::Port);
    EXPECT_TRUE(ui->IsShown<HomeScreenState>());
    rig.Seconds(1.2f);
    rig.screens.Frame();
    EXPECT_EQ(Covers(), 0);
    EXPECT_EQ(switchState->RunningCovers(), 0);
}

// Covers two overlapping requests. A repeat at 0.2 s joins the running switch, while a click at
// 0.9 s, after that switch was made, starts a second cover with its own timing.
TEST_F(LocationScreens, ATapDuringTheFadeNeitherLosesTheSwitchNorLeavesACover)
{
    rig.progress.Location.UnlockLocation(LocationType::Port, 1);
    FollowSwitchHome();
    button->OnButtonClick();
    rig.Seconds(0.2f);
    switchState->Enter(); // asked again while the first switch is still coming
    // Still one cover, and the single switch counted below shows that the repeat did not queue
    // another.
    EXPECT_EQ(Covers(), 1);
    rig.Seconds(0.7f); // the first switch is made: back home, the cover fading
    EXPECT_EQ(rig.location.switches, 1);
    button->OnButtonClick(); // the player asks for the way back during the fade
    EXPECT_EQ(Covers(), 2);
    // Now 1.5 s after the first click but only 0.6 s after the second, so the way back has not
    // been made yet.
    rig.Seconds(0.6f);
    EXPECT_EQ(rig.location.switches, 1);
    // Reaches 1.85 s for the first cover, which is gone, and 0.95 s for the second, which has
    // switched but is still there.
    rig.Seconds(0.35f);
    rig.screens.Frame();
    EXPECT_EQ(Covers(), 1); // the first cover ended on its own, the second runs on
    EXPECT_EQ(rig.location.switches, 2);
    EXPECT_EQ(rig.progress.Location.Current, LocationType::SkyCity);
    rig.Seconds(1.2f);
    rig.screens.Frame();
    EXPECT_EQ(Covers(), 0);
}

// The icon names the destination, not the current place: the port while in the city, and the city
// once in the port.
TEST_F(LocationScreens, TheButtonShowsTheLocationItLeadsTo)
{
    rig.screens.Frame();
    EXPECT_TRUE(button->_portIcon.Get()->ActiveSelf());
    EXPECT_FALSE(button->_cityIcon.Get()->ActiveSelf());
    rig.progress.Location.UnlockLocation(LocationType::Port, 1);
    // Switches through the service without a cover or a return home, so the button has to pick up
    // the change by itself.
    rig.location.Switch();
    EXPECT_TRUE(button->_cityIcon.Get()->ActiveSelf());
    EXPECT_FALSE(button->_portIcon.Get()->ActiveSelf());
}

TEST_F(LocationScreens, ABarNeverConfiguredLeavesItselfAloneAndCloseGoesHome)
{
    // A second copy of the screen, left without Construct, so its bar still has the unlock level
    // of -1.
    Engine::Object* object = rig.screens.Build("UI/Screen/UnlockLocationScreen");
    auto& bar = *object->GetComponent<LocationUnlockScreen>()->_levelProgressBar.Get();
    const std::string authored = bar._levelsText.Get()->GetText();
    // Turning the object off and on makes OnEnable run, which must skip the update and keep the
    // authored text.
    bar.GetObject()->SetActive(false);
    bar.GetObject()->SetActive(true);
    EXPECT_EQ(bar._levelsText.Get()->GetText(), authored);

    // From here on the fixture's own constructed screen is used: opened with the location button,
    // then closed again.
    button->OnButtonClick();
    unlock->_closeButton.Get()->OnButtonClick();
    EXPECT_TRUE(ui->IsShown<HomeScreenState>());
    EXPECT_FALSE(unlock->GetObject()->ActiveSelf());
}

} // namespace
