/*
 * Drives the camera settings window through the menu rig, moving the sliders as a player would,
 * and checks the record, the tabs and the save count. The fixture's tests start with a window
 * already shown on the active preset. The restart test puts real save and settings services over
 * the rig's preferences, and the last test looks at the menu column instead of the window.
 */
#include <gtest/gtest.h>

#include "core/EngineLogService.h"
#include "core/PlayerGameSettings.h"
#include "core/SaveLoadService.h"
#include "core/SettingsService.h"
#include "engine/scene/Object.h"
#include "engine/ui/Slider.h"
#include "ui/CameraSettingsButton.h"
#include "ui/CameraSettingsScreen.h"
#include "ui/HomeScreenState.h"
#include "ui/SettingsButtonsGroup.h"
#include "ui/testing/MenuRig.h"

namespace {

using namespace CodeBase::UI;
using CodeBase::Data::CameraPresetType;

class CameraSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.factory.Initialize(*rig.screens.canvasObject);
        screen = rig.factory.CreateCameraSettingsScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->GetObject()->ActiveSelf());
        screen->Show();
        rig.screens.Frame();
    }
    CameraSettingSlider& Height() { return *screen->_heightSlider.Get(); }
    // The player drags a slider to `value`.
    static void Drag(CameraSettingSlider& slider, float value) { slider._slider.Get()->SetValue(value); }
    bool ApplyShown() { return screen->_applyButton.Get()->GetObject()->ActiveSelf(); }
    CodeBase::Data::CameraPresetsData& Presets() { return rig.settings.settings.CameraPresets; }

    Testing::MenuRig rig;
    CameraSettingsScreen* screen = nullptr;
};

TEST_F(CameraSettings, TheDefaultPresetShowsItsValuesAndCannotBeEdited)
{
    EXPECT_EQ(screen->SelectedPreset(), CameraPresetType::Default);
    EXPECT_FLOAT_EQ(Height().Value(), 22.0f);
    EXPECT_FLOAT_EQ(screen->_distanceSlider.Get()->Value(), 26.0f);
    EXPECT_FLOAT_EQ(screen->_angleSlider.Get()->Value(), 0.442f);
    EXPECT_FLOAT_EQ(screen->_fovSlider.Get()->Value(), 92.0f);
    EXPECT_EQ(screen->_angleSlider.Get()->_valueLabel.Get()->GetText(), "44.2"); // shown in percent
    EXPECT_FALSE(Height()._slider.Get()->Interactable());
    // Drag works on the inner slider rather than through CameraSettingSlider::SetValue, so any
    // Changed it raises has to be refused by MarkChanged on the Default preset.
    Drag(Height(), 30.0f);
    EXPECT_FALSE(screen->IsChanged());
    EXPECT_FALSE(ApplyShown());
    EXPECT_TRUE(screen->_defaultPresetButton.Get()->IsSelected());
}

TEST_F(CameraSettings, AnEditedPresetIsMarkedAndApplyWritesItIntoTheRecordUnsaved)
{
    screen->Select(CameraPresetType::Preset1);
    EXPECT_TRUE(Height()._slider.Get()->Interactable());
    EXPECT_FALSE(screen->IsChanged()); // loading the sliders marks nothing
    Drag(Height(), 18.0f);
    auto& tab = *screen->_preset1Button.Get();
    EXPECT_TRUE(ApplyShown());
    EXPECT_TRUE(tab.IsChanged());
    EXPECT_EQ(tab.FrameColor(), tab._changedColor);
    screen->ApplySettings();
    EXPECT_FALSE(ApplyShown());
    EXPECT_EQ(tab.FrameColor(), tab._selectedColor);
    EXPECT_FLOAT_EQ(Presets().Preset1.Height, 18.0f);
    // Applying alone must not save; that waits for Remove.
    EXPECT_EQ(rig.settings.saves, 0);
}

TEST_F(CameraSettings, AnEditNotAppliedIsDroppedWhenAnotherPresetIsChosen)
{
    screen->Select(CameraPresetType::Preset1);
    // Read before the drag: the apply never happens, so Preset1 must still hold this value after
    // the switch.
    const float before = Presets().Preset1.Distance;
    Drag(*screen->_distanceSlider.Get(), 40.0f);
    screen->Select(CameraPresetType::Preset2);
    EXPECT_FALSE(screen->IsChanged());
    EXPECT_FALSE(ApplyShown());
    EXPECT_FLOAT_EQ(Presets().Preset1.Distance, before);
    EXPECT_FALSE(screen->_preset1Button.Get()->IsSelected());
}

TEST_F(CameraSettings, ClosingKeepsTheChosenPresetAndSavesOnce)
{
    int changed = 0;
    Engine::Subscription heard = rig.settings.CameraSettingsChanged.Subscribe([&changed] { ++changed; });
    screen->Select(CameraPresetType::Preset2);
    screen->Remove();
    EXPECT_EQ(rig.settings.settings._activeCameraPresetType, CameraPresetType::Preset2);
    EXPECT_EQ(rig.settings.saves, 1);
    EXPECT_EQ(changed, 1);
    // No frame runs after Remove, so the object is still there to be asked.
    EXPECT_TRUE(screen->GetObject()->IsDestroyed());
}

TEST_F(CameraSettings, ASliderValueOutsideItsRangeIsClampedBeforeItIsShown)
{
    // 500 is held to the maximum, 40, and the label shows the held value rather than the one asked
    // for.
    Height().SetValue(500.0f);
    EXPECT_FLOAT_EQ(Height().Value(), Height()._maxValue);
    EXPECT_EQ(Height()._valueLabel.Get()->GetText(), "40.0");
    Height().SetValue(-3.0f);
    EXPECT_FLOAT_EQ(Height().Value(), Height()._minValue);
}

TEST(CameraSettingsSaved, TheChosenAndEditedPresetComesBackAfterARestart)
{
    Testing::MenuRig rig;
    CodeBase::Services::Logging::EngineLogService log;
    // Both settings services share this one save service and the rig's preferences, so what the
    // first writes is what the second can load.
    CodeBase::Services::SaveLoad::SaveLoadService saveLoad(log, rig.preferences);
    CodeBase::Services::Settings::SettingsService settings(saveLoad);
    settings.Load();
    CodeBase::Infrastructure::AssetManagement::AssetProvider assets{rig.screens.templates, rig.screens.world};
    // A factory of its own, since the window has to write to the settings service made above and
    // not to rig.settings.
    UIFactory factory{rig.staticData, rig.runner, settings, rig.screens.localization, assets};
    factory.Initialize(*rig.screens.canvasObject);
    CameraSettingsScreen* screen = factory.CreateCameraSettingsScreen();
    screen->Show();
    screen->Select(CameraPresetType::Preset1);
    screen->_fovSlider.Get()->_slider.Get()->SetValue(75.0f);
    screen->ApplySettings();
    // Apply only changes the record; Remove is the step that saves, so without it the restart
    // would find neither the chosen preset nor the 75.
    screen->Remove();

    // A fresh service plays the restarted game: it knows only what Load reads back.
    CodeBase::Services::Settings::SettingsService restarted(saveLoad);
    restarted.Load();
    EXPECT_EQ(restarted.Settings()._activeCameraPresetType, CameraPresetType::Preset1);
    EXPECT_FLOAT_EQ(restarted.Settings().CameraPresets.Preset1.Fov, 75.0f);
    EXPECT_GE(rig.preferences.FlushCount(), 1);
}

TEST(CameraSettingsMenu, TheMenuKeepsItsCameraButtonHiddenThroughEveryUnfold)
{
    Testing::MenuRig rig;
    auto* home = rig.screens.Build("UI/Screen/HomeScreen")->GetComponent<HomeScreenState>();
    SettingsButtonsGroup& group = *home->Settings.Get();
    home->GetObject()->SetActive(true);
    SettingsButton* camera = group._cameraSettingsButton.Get();
    // Proves that the column really has a camera button, so the hidden check below is not about
    // some other button.
    ASSERT_NE(dynamic_cast<CameraSettingsButton*>(camera), nullptr);
    // Two rounds, because folding and unfolding again could switch the button on even if the first
    // unfold did not.
    for (int round = 0; round < 2; ++round) {
        group.OnToggleClick();
        rig.screens.Frame(10);
        EXPECT_TRUE(group.IsExpanded());
        EXPECT_FALSE(camera->GetObject()->ActiveSelf());
        group.OnToggleClick();
        rig.screens.Frame(10);
    }
}

} // namespace
