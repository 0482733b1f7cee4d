/*
 * Exercises the home screen's settings menu from its real template: the folding animation, and
 * what each button does to the service behind it. SetUp wires the group and its buttons to the
 * rig's fakes and a recording haptics device, then activates the screen. Tests click by calling
 * the handlers directly and advance the animation frame by frame. A click already performs the
 * first 0.13 step before any frame is drawn, so the frame counts are one lower than the step
 * counts.
 */
#include <gtest/gtest.h>

#include "core/HapticWrapper.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/HapticButton.h"
#include "ui/HomeScreenState.h"
#include "ui/LeaderboardButton.h"
#include "ui/PrivacyButton.h"
#include "ui/SettingsButtonsGroup.h"
#include "ui/SoundSettingsToggle.h"
#include "ui/testing/MenuRig.h"

namespace {

using namespace CodeBase::UI;

// The settings menu of the home screen's template, wired as the screen
// manager wires it.
class SettingsMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = rig.screens.Build("UI/Screen/HomeScreen")->GetComponent<HomeScreenState>();
        group = home->Settings.Get();
        // The wiring below dereferences the group, so a template without one has to stop the test
        // here.
        ASSERT_NE(group, nullptr);
        haptic = &rig.screens.world.CreateObject("Managers")->AddComponent<CodeBase::Services::Haptics::HapticWrapper>();
        haptic->Construct(rig.preferences, deviceHaptics);
        haptic->Initialize();
        group->Construct(rig.privacy);
        Sound(group->_soundFxButton).Construct(rig.sound);
        Sound(group->_musicButton).Construct(rig.sound);
        dynamic_cast<HapticButton&>(*group->_hapticButton.Get()).Construct(haptic);
        dynamic_cast<LeaderboardButton&>(*group->_leaderboardButton.Get()).Construct(rig.social, *group);
        // The services are handed over before the screen is activated and the first frame runs.
        home->GetObject()->SetActive(true);
        rig.screens.Frame();
    }
    static SoundSettingsToggle& Sound(const Engine::Handle<SettingsButton>& button)
    {
        // A button of another type throws std::bad_cast here rather than giving the test a null
        // pointer.
        return dynamic_cast<SoundSettingsToggle&>(*button.Get());
    }
    static Engine::Vector2 At(SettingsButton& button)
    {
        return button.GetComponent<Engine::RectTransform>()->AnchoredPosition();
    }
    float GearAngle() const
    {
        float z = group->_settingsButtonIcon.Get()->GetTransform().LocalEulerAngles().z;
        // Brings the angle into a signed range, so the gear's turn reads as -140 even when the
        // transform reports 220.
        return z > 180.0f ? z - 360.0f : z;
    }

    Testing::MenuRig rig;
    Engine::RecordingHaptics deviceHaptics;
    HomeScreenState* home = nullptr;
    SettingsButtonsGroup* group = nullptr;
    CodeBase::Services::Haptics::HapticWrapper* haptic = nullptr;
};

TEST_F(SettingsMenu, UnfoldingStepsThirteenHundredthsAFrameAndEndsWithTheColumn155Apart)
{
    const auto& buttons = group->ActiveButtons();
    ASSERT_EQ(buttons.size(), 5u);
    for (SettingsButton* button : buttons)
        EXPECT_FALSE(button->GetObject()->ActiveSelf());
    group->OnToggleClick();
    EXPECT_TRUE(group->IsExpanded());
    EXPECT_FLOAT_EQ(group->ExpandingProgress(), 0.13f);
    // The second button's share of the first step: -2 x 155 x 0.13 = -40.3.
    EXPECT_NEAR(At(*buttons[1]).y, -40.3f, 1e-3f);
    // Seven frames add to the click's own step: eight times 0.13 is 1.04, clamped to 1.
    rig.screens.Frame(7);
    EXPECT_FLOAT_EQ(group->ExpandingProgress(), 1.0f);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(buttons[i]->GetObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(At(*buttons[i]).y, -155.0f * static_cast<float>(i + 1));
    }
    EXPECT_NEAR(GearAngle(), -140.0f, 1e-3f);
}

TEST_F(SettingsMenu, AClickMidwayReversesFromWhereTheColumnStands)
{
    group->OnToggleClick();
    // One step from the click and three from the frames make 4 x 0.13.
    rig.screens.Frame(3); // 0.52
    EXPECT_NEAR(group->ExpandingProgress(), 0.52f, 1e-5f);
    group->OnToggleClick();
    EXPECT_FALSE(group->IsExpanded());
    // The second click takes its first step down at once, from 0.52 to 0.39, rather than
    // restarting from either end.
    EXPECT_NEAR(group->ExpandingProgress(), 0.39f, 1e-5f);
    // Three frames bring 0.39 down to 0; the fourth lets the routine leave its loop and hide the
    // buttons.
    rig.screens.Frame(4);
    EXPECT_FLOAT_EQ(group->ExpandingProgress(), 0.0f);
    for (SettingsButton* button : group->ActiveButtons())
        EXPECT_FALSE(button->GetObject()->ActiveSelf());
}

TEST_F(SettingsMenu, LeavingTheHomeScreenOpenComesBackFoldedWithTheGearAtRest)
{
    group->OnToggleClick();
    rig.screens.Frame(10);
    // Deactivating the screen reaches the group's OnDisable, which folds it at once; no frame is
    // needed before the checks.
    home->GetObject()->SetActive(false);
    home->GetObject()->SetActive(true);
    EXPECT_FALSE(group->IsExpanded());
    EXPECT_FLOAT_EQ(group->ExpandingProgress(), 0.0f);
    for (SettingsButton* button : group->ActiveButtons())
        EXPECT_FALSE(button->GetObject()->ActiveSelf());
    group->OnToggleClick();
    // The first step after coming back gives -18.2 degrees, which shows that the progress
    // restarted from 0 and not from the open state.
    EXPECT_NEAR(GearAngle(), -140.0f * 0.13f, 1e-3f);
}

TEST_F(SettingsMenu, TheSoundTogglesSwitchTheirChannelsWhichKeepTheSwitch)
{
    auto& fx = Sound(group->_soundFxButton);
    auto& music = Sound(group->_musicButton);
    EXPECT_TRUE(fx.ShowsEnabled());
    fx.OnButtonClick();
    EXPECT_FALSE(rig.sound.SoundFx().IsEnabled());
    EXPECT_TRUE(rig.sound.Music().IsEnabled());
    EXPECT_FALSE(fx.ShowsEnabled());
    EXPECT_EQ(fx._iconImage.Get()->GetSprite(), fx._disableStateSprite);
    // The fallback is the opposite of the expected value, so a switch that was never stored fails
    // the check. The other preference checks do the same.
    EXPECT_EQ(rig.preferences.GetInt("settings.sfx", 1), 0);
    music.OnButtonClick();
    EXPECT_EQ(rig.preferences.GetInt("settings.music", 1), 0);
    music.OnButtonClick();
    EXPECT_TRUE(rig.sound.Music().IsEnabled());
    EXPECT_EQ(rig.preferences.GetInt("settings.music", 0), 1);
    EXPECT_EQ(music._iconImage.Get()->GetSprite(), music._enableStateSprite);
}

TEST_F(SettingsMenu, TheHapticsButtonFlipsAndStoresTheSwitchAndItsIconFollowsIt)
{
    auto& button = dynamic_cast<HapticButton&>(*group->_hapticButton.Get());
    EXPECT_TRUE(button.ShowsEnabled());
    button.OnButtonClick();
    EXPECT_FALSE(haptic->IsActive());
    EXPECT_FALSE(button.ShowsEnabled());
    EXPECT_EQ(rig.preferences.GetInt("Haptic", 1), 0);
    EXPECT_EQ(button._iconImage.Get()->GetSprite(), button._disableStateSprite);
    // Something else switching haptics on cannot leave the icon behind.
    haptic->ChangeState();
    // ChangeState goes past the button, whose Start then reads the switch anew and updates the
    // icon.
    button.Start();
    EXPECT_TRUE(button.ShowsEnabled());
}

TEST_F(SettingsMenu, PrivacyOpensTheSettingsWhereTheRegimeAsksAndThePolicyOtherwise)
{
    auto& privacy = *group->_privacyButton.Get();
    privacy.OnButtonClick();
    // The first click came before this flag was set and opened the policy; the same button now
    // leads to the settings.
    rig.privacy.gdpr.settingsRequired = true;
    privacy.OnButtonClick();
    EXPECT_EQ(rig.privacy.calls, (std::vector<std::string>{"policy", "settings"}));
}

TEST_F(SettingsMenu, LeaderboardsFoldTheMenuAndOpenTheBoards)
{
    group->OnToggleClick();
    // Enough frames to unfold completely, so the fold below starts from progress 1.
    rig.screens.Frame(8);
    group->_leaderboardButton.Get()->OnButtonClick();
    EXPECT_EQ(rig.social.shown, 1);
    EXPECT_FALSE(group->IsExpanded());
    // Folding from 1 takes eight steps, the first of them within the click, which leaves a frame
    // to spare.
    rig.screens.Frame(8);
    EXPECT_FLOAT_EQ(group->ExpandingProgress(), 0.0f);
}

} // namespace
