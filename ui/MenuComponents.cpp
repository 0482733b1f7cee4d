/*
 * Registers the menu, settings, location and pop-up components with the component registry, each
 * under the name by which authored data refers to it. The lambda given with a type is its reader:
 * it copies authored fields from a FieldReader into a component of that type, and runs when such a
 * component is read, not during registration. The quoted field names belong to the data and the
 * members to the code, so a member can be renamed alone, while a changed string has to be changed
 * in the data too. The readers capture nothing and share no state.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ApplySettingsButton.h"
#include "ui/CameraSettingSlider.h"
#include "ui/CameraSettingsButton.h"
#include "ui/CameraSettingsCloseButton.h"
#include "ui/CameraSettingsPresetButton.h"
#include "ui/CameraSettingsScreen.h"
#include "ui/CoinsCounter.h"
#include "ui/CoinsGainLabel.h"
#include "ui/HapticButton.h"
#include "ui/LeaderboardButton.h"
#include "ui/LevelProgressBar.h"
#include "ui/LevelProgressBlock.h"
#include "ui/LevelProgressMap.h"
#include "ui/LocationClaimButton.h"
#include "ui/LocationScreenCloseButton.h"
#include "ui/LocationSwitchButton.h"
#include "ui/LocationSwitchScreen.h"
#include "ui/LocationUnlockScreen.h"
#include "ui/NotificationAnimator.h"
#include "ui/PageContent.h"
#include "ui/PagesCarousel.h"
#include "ui/PlayerNameInput.h"
#include "ui/PlayerScores.h"
#include "ui/PrivacyButton.h"
#include "ui/ScoresFeedRecord.h"
#include "ui/SettingsButtonsGroup.h"
#include "ui/SnapScrollHorizontal.h"
#include "ui/SoundSettingsToggle.h"
#include "ui/UIComponents.h"
#include "ui/UIContentScaler.h"
#include "ui/UIMessageController.h"
#include "ui/UINotification.h"
#include "ui/WorldMessageController.h"

namespace CodeBase::UI {

namespace {
// Shared by SoundSettingsToggle and HapticButton, whose data uses the same three field names. The
// members are passed one by one, so the two classes need no common base for this; a field renamed
// here changes the data format of both.
void ReadIcons(Engine::FieldReader& f, Engine::SpritePtr& enabled, Engine::SpritePtr& disabled,
    Engine::Handle<Engine::Image>& icon)
{
    f.Asset("_enableStateSprite", enabled);
    f.Asset("_disableStateSprite", disabled);
    f.ComponentRef("_iconImage", icon);
}
} // namespace

void RegisterMenuComponents(Engine::ComponentRegistry& registry)
{
    // The home screen's progress widgets.
    registry.Register<CoinsCounter>("CoinsCounter", [](CoinsCounter& counter, Engine::FieldReader& f) {
        f.ComponentRef("_coinsLabel", counter._coinsLabel);
        f.ComponentRef("_gainLabel", counter._gainLabel);
    });
    registry.Register<CoinsGainLabel>(
        "CoinsGainLabel", [](CoinsGainLabel& label, Engine::FieldReader& f) { f.ComponentRef("_text", label._text); });
    registry.Register<PlayerScores>("PlayerScores", [](PlayerScores& scores, Engine::FieldReader& f) {
        f.ComponentRef("_currentScoresLabel", scores._currentScoresLabel);
        f.ComponentRef("_bestScoresLabel", scores._bestScoresLabel);
    });
    registry.Register<LevelProgressMap>("LevelProgressMap", [](LevelProgressMap& map, Engine::FieldReader& f) {
        // The two level prefabs are read with AssetPath and not with Asset, so the map is told
        // where they are and this reader does not load them.
        f.AssetPath("_regularLevelPrefab", map._regularLevelPrefab);
        f.AssetPath("_bonusLevelPrefab", map._bonusLevelPrefab);
        f.ComponentRef("_progressFill", map._progressFill);
    });
    registry.Register<LevelBlockRegular>("LevelBlockRegular", [](LevelBlockRegular& block, Engine::FieldReader& f) {
        // The frame is bound as a whole object with ObjectRef, while the label and the background
        // are bound as components with ComponentRef. The two state sprites are assets and not
        // parts of the scene, so they are read with Asset.
        f.ObjectRef("_frame", block._frame);
        f.ComponentRef("_levelLabel", block._levelLabel);
        f.ComponentRef("_background", block._background);
        f.Asset("_defaultStateSprite", block._defaultStateSprite);
        f.Asset("_completeStateSprite", block._completeStateSprite);
    });
    registry.Register<LevelBlockBonus>(
        "LevelBlockBonus", [](LevelBlockBonus& block, Engine::FieldReader& f) { f.ObjectRef("_frame", block._frame); });
    // Given without a reader, so no authored field is copied for this type; the other
    // registrations that pass just a name work the same way.
    registry.Register<PlayerNameInput>("PlayerNameInput");

    // The settings menu.
    registry.Register<SettingsButtonsGroup>(
        "SettingsButtonsGroup", [](SettingsButtonsGroup& group, Engine::FieldReader& f) {
            // The reader stores references only. A further button in the group needs a member, a
            // line here and the field in the data.
            f.ComponentRef("_settingsButtonIcon", group._settingsButtonIcon);
            f.ComponentRef("_toggleSettingsButton", group._toggleSettingsButton);
            f.ComponentRef("_soundFxButton", group._soundFxButton);
            f.ComponentRef("_musicButton", group._musicButton);
            f.ComponentRef("_hapticButton", group._hapticButton);
            f.ComponentRef("_privacyButton", group._privacyButton);
            f.ComponentRef("_leaderboardButton", group._leaderboardButton);
            f.ComponentRef("_cameraSettingsButton", group._cameraSettingsButton);
        });
    registry.Register<SoundSettingsToggle>(
        "SoundSettingsToggle", [](SoundSettingsToggle& toggle, Engine::FieldReader& f) {
            ReadIcons(f, toggle._enableStateSprite, toggle._disableStateSprite, toggle._iconImage);
            std::string type;
            // When String gives no value, the toggle keeps the _soundType it was made with. The
            // comparison is exact: "GameMusic" selects the music, while "gamemusic" matches
            // neither branch and is reported through Fail. A new sound type needs its own branch
            // before the data can name it.
            if (f.String("_soundType", type)) {
                if (type == "SoundFx")
                    toggle._soundType = Services::Sound::GameSoundType::SoundFx;
                else if (type == "GameMusic")
                    toggle._soundType = Services::Sound::GameSoundType::GameMusic;
                else
                    f.Fail("_soundType", "unknown value \"" + type + "\"");
            }
        });
    registry.Register<HapticButton>("HapticButton", [](HapticButton& button, Engine::FieldReader& f) {
        ReadIcons(f, button._enableStateSprite, button._disableStateSprite, button._iconImage);
    });
    registry.Register<PrivacyButton>("PrivacyButton");
    registry.Register<CameraSettingsButton>("CameraSettingsButton");
    registry.Register<LeaderboardButton>("LeaderboardButton");

    // The location button and screens.
    registry.Register<LocationSwitchButton>(
        "LocationSwitchButton", [](LocationSwitchButton& button, Engine::FieldReader& f) {
            // The icons are bound as whole objects because UpdateIcons switches them on and off
            // with SetActive. Swapping the two field names would make the button show the location
            // the player is already in.
            f.ObjectRef("_portIcon", button._portIcon);
            f.ObjectRef("_cityIcon", button._cityIcon);
        });
    registry.Register<LocationUnlockScreen>(
        "LocationUnlockScreen", [](LocationUnlockScreen& screen, Engine::FieldReader& f) {
            // The screen checks each of these five handles before use, so a part left empty in the
            // data is skipped: without _canvasGroup, for instance, the screen appears at once
            // instead of fading in. The types of the bar and the two buttons are registered
            // further down, which works because the reader runs later.
            f.ComponentRef("_canvasGroup", screen._canvasGroup);
            f.ComponentRef("_levelProgressBar", screen._levelProgressBar);
            f.ComponentRef("_locationClaimButton", screen._locationClaimButton);
            f.ComponentRef("_unlockedLabel", screen._unlockedLabel);
            f.ComponentRef("_closeButton", screen._closeButton);
        });
    registry.Register<LevelProgressBar>("LevelProgressBar", [](LevelProgressBar& bar, Engine::FieldReader& f) {
        // The data supplies only these two refs; LocationUnlockScreen::Construct hands the bar its
        // progress data and the unlock level, 40, as a float.
        f.ComponentRef("_progressLine", bar._progressLine);
        f.ComponentRef("_levelsText", bar._levelsText);
    });
    registry.Register<LocationClaimButton>("LocationClaimButton");
    registry.Register<LocationScreenCloseButton>("LocationScreenCloseButton");
    // LocationSwitchState depends on this screen's Shown and Hidden calls. They come even when
    // _canvasGroup is empty, since the waits do not depend on it; only the fades are left out
    // then.
    registry.Register<LocationSwitchScreen>("LocationSwitchScreen",
        [](LocationSwitchScreen& screen, Engine::FieldReader& f) { f.ComponentRef("_canvasGroup", screen._canvasGroup); });

    // The camera settings window.
    registry.Register<CameraSettingsScreen>(
        "CameraSettingsScreen", [](CameraSettingsScreen& screen, Engine::FieldReader& f) {
            // Every control has a field of its own and there is no list, so a further preset or
            // slider needs a member and a line here as well as the data.
            f.ComponentRef("_canvasGroup", screen._canvasGroup);
            f.ComponentRef("_defaultPresetButton", screen._defaultPresetButton);
            f.ComponentRef("_preset1Button", screen._preset1Button);
            f.ComponentRef("_preset2Button", screen._preset2Button);
            f.ComponentRef("_heightSlider", screen._heightSlider);
            f.ComponentRef("_distanceSlider", screen._distanceSlider);
            f.ComponentRef("_angleSlider", screen._angleSlider);
            f.ComponentRef("_fovSlider", screen._fovSlider);
            f.ComponentRef("_applyButton", screen._applyButton);
        });
    registry.Register<CameraSettingsPresetButton>(
        "CameraSettingsPresetButton", [](CameraSettingsPresetButton& button, Engine::FieldReader& f) {
            std::string type;
            if (f.String("_cameraPresetType", type)) {
                bool known = false;
                // The authored name is compared with ToString of each preset type, so a type added
                // to AllCameraPresetTypes can be named in the data with no change here. The loop
                // goes on after a match, so if two types shared a name the later one would win.
                for (Data::CameraPresetType value : Data::AllCameraPresetTypes)
                    if (Data::ToString(value) == type) {
                        button._cameraPresetType = value;
                        known = true;
                    }
                // After a miss the member still holds its initial value, which looks like any
                // chosen one; the flag is what tells the two cases apart.
                if (!known)
                    f.Fail("_cameraPresetType", "unknown value \"" + type + "\"");
            }
            f.ComponentRef("_frame", button._frame);
            // The colours are plain values read for each button, so two preset buttons can be
            // authored with different ones.
            f.Color("_defaultColor", button._defaultColor);
            f.Color("_selectedColor", button._selectedColor);
            f.Color("_changedColor", button._changedColor);
        });
    registry.Register<CameraSettingSlider>(
        "CameraSettingSlider", [](CameraSettingSlider& slider, Engine::FieldReader& f) {
            // The limits and the starting value are data of the single slider, so one class can
            // serve settings with different ranges.
            f.Float("_minValue", slider._minValue);
            f.Float("_maxValue", slider._maxValue);
            f.Float("_value", slider._value);
            f.Float("_displayK", slider._displayK);
            f.ComponentRef("_slider", slider._slider);
            f.ComponentRef("_valueLabel", slider._valueLabel);
        });
    registry.Register<ApplySettingsButton>("ApplySettingsButton");
    // This button is tied to its screen by the data. LocationScreenCloseButton above has no
    // authored field and gets the UI manager through Construct instead.
    registry.Register<CameraSettingsCloseButton>("CameraSettingsCloseButton",
        [](CameraSettingsCloseButton& button, Engine::FieldReader& f) { f.ComponentRef("_screen", button._screen); });

    // The race's text pop-ups.
    registry.Register<CodeBase::UI::UIMessageController>("UIMessageController");
    // MessageManager looks for this controller on each world message it instantiates and leaves
    // the slot empty if there is none, so the registered name has to match the one in the prefab.
    registry.Register<CodeBase::UI::WorldMessageController>(
        "WorldMessageController", [](WorldMessageController& message, Engine::FieldReader& f) {
            // This field name has no leading underscore, unlike the others here.
            f.ComponentRef("label", message.label);
        });

    // Paged lists.
    registry.Register<SnapScrollHorizontal>(
        "SnapScrollHorizontal", [](SnapScrollHorizontal& scroll, Engine::FieldReader& f) {
            f.ComponentRef("_scrollRect", scroll._scrollRect);
            f.ComponentRef("_nextPageButton", scroll._nextPageButton);
            f.ComponentRef("_prevPageButton", scroll._prevPageButton);
        });
    // The _defaultHeight here and the one of UIContentScaler are separate values: the name is the
    // same in the data, but each component reads its own.
    registry.Register<PagesCarousel>(
        "PagesCarousel", [](PagesCarousel& carousel, Engine::FieldReader& f) { f.Float("_defaultHeight", carousel._defaultHeight); });
    registry.Register<PageContent>("PageContent", [](PageContent& page, Engine::FieldReader& f) {
        f.ComponentRef("_container", page._container);
        f.ComponentRef("_layoutElement", page._layoutElement);
    });
    registry.Register<UIContentScaler>("UIContentScaler",
        [](UIContentScaler& scaler, Engine::FieldReader& f) { f.Float("_defaultHeight", scaler._defaultHeight); });

    // What the UI factory makes on demand.
    registry.Register<ScoresFeedRecord>(
        "ScoresFeedRecord", [](ScoresFeedRecord& record, Engine::FieldReader& f) { f.ComponentRef("_label", record._label); });
    registry.Register<UINotification>("UINotification", [](UINotification& toast, Engine::FieldReader& f) {
        f.ComponentRef("_descriptionLabel", toast._descriptionLabel);
        f.ComponentRef("_icon", toast._icon);
        f.ComponentRef("_displayAnimator", toast._displayAnimator);
    });
    registry.Register<NotificationAnimator>(
        "NotificationAnimator", [](NotificationAnimator& animator, Engine::FieldReader& f) {
            // The three positions are stored as authored; the reader does not convert them to
            // another space.
            f.Vector2("_initialPosition", animator._initialPosition);
            f.Vector2("_displayPosition", animator._displayPosition);
            f.Vector2("_hidePosition", animator._hidePosition);
        });
}

} // namespace CodeBase::UI
