#pragma once

#include <map>

#include "core/CameraPresetType.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/ApplySettingsButton.h"
#include "ui/CameraSettingSlider.h"
#include "ui/CameraSettingsPresetButton.h"
#include "ui/ICameraSettingsScreen.h"

namespace CodeBase::UI {

// The camera settings window (made on demand by the UI factory): one tab
// per camera preset and four sliders. The Default preset can be chosen but
// not edited; moving a slider of another preset marks it changed and shows
// the apply button, which writes the sliders into the preset of the
// settings record. Closing keeps the chosen preset as the active one and
// saves the record once; edits not applied are dropped.
//
//     screen.Construct(settings);   // the factory does this
//     screen.Initialize();          // presets bound, hidden
//     screen.Show();                // fades in on the active preset
class CameraSettingsScreen final : public Engine::Component, public ICameraSettingsScreen {
public:
    static constexpr float FadeDuration = 0.4f;
    static constexpr float FadeDelay = 0.1f;

    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    Engine::Handle<CameraSettingsPresetButton> _defaultPresetButton;
    Engine::Handle<CameraSettingsPresetButton> _preset1Button;
    Engine::Handle<CameraSettingsPresetButton> _preset2Button;
    Engine::Handle<CameraSettingSlider> _heightSlider;
    Engine::Handle<CameraSettingSlider> _distanceSlider;
    Engine::Handle<CameraSettingSlider> _angleSlider;
    Engine::Handle<CameraSettingSlider> _fovSlider;
    Engine::Handle<ApplySettingsButton> _applyButton;

    // The service outlives the window.
    void Construct(Services::Settings::ISettingsService& settingsService);
    void Initialize();
    void Show();

    void Select(Data::CameraPresetType presetType) override;
    void ApplySettings() override;
    // Keeps the chosen preset, saves, and destroys the window.
    void Remove();

    Data::CameraPresetType SelectedPreset() const { return _selectedPreset; }
    bool IsChanged() const { return _isChanged; }

    void OnDestroy() override;

private:
    struct Preset {
        Data::CameraSettings* Settings;
        CameraSettingsPresetButton* Button;
    };
    void UpdateSelectedPreset(Data::CameraPresetType type);
    void MarkChanged();
    void ShowApply(bool shown);

    Services::Settings::ISettingsService* _settingsService = nullptr;
    Data::PlayerGameSettings* _settings = nullptr;
    std::map<Data::CameraPresetType, Preset> _presets;
    Data::CameraPresetType _selectedPreset = Data::CameraPresetType::Default;
    bool _isChanged = false;
    Engine::SubscriptionBag _sliders;
    Engine::Tween _fade;
};

} // namespace CodeBase::UI
