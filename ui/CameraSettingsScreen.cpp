/*
 * Edits the camera presets held in the player's settings record through four shared sliders.
 * Initialize binds each preset to its tab, Show and Select load a preset into the sliders, and a
 * slider's Changed leads to MarkChanged, which offers the apply button. ApplySettings writes into
 * the record in memory only; Remove is what saves it. Construct must come before Initialize, since
 * without the service no preset is bound and no edit can be applied.
 */
#include "ui/CameraSettingsScreen.h"

#include "core/ISettingsService.h"
#include "core/PlayerGameSettings.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/CanvasGroupFade.h"

namespace CodeBase::UI {

void CameraSettingsScreen::Construct(Services::Settings::ISettingsService& settingsService)
{
    _settingsService = &settingsService;
    if (ApplySettingsButton* apply = _applyButton.Get())
        apply->Construct(*this);
}

void CameraSettingsScreen::Initialize()
{
    using Data::CameraPresetType;
    _presets.clear();
    _settings = _settingsService ? &_settingsService->Settings() : nullptr;
    if (_settings) {
        auto& presets = _settings->CameraPresets;
        // The entries point into the settings record itself, so applying an edit changes the
        // record directly, and the record must outlive the window.
        _presets[CameraPresetType::Default] = {&presets.Default, _defaultPresetButton.Get()};
        _presets[CameraPresetType::Preset1] = {&presets.Preset1, _preset1Button.Get()};
        _presets[CameraPresetType::Preset2] = {&presets.Preset2, _preset2Button.Get()};
    }
    for (auto& [type, preset] : _presets)
        if (preset.Button)
            preset.Button->Construct(*this);
    // Dropped first so that a second Initialize does not leave each slider subscribed twice.
    _sliders.Clear();
    for (auto* slider : {_heightSlider.Get(), _distanceSlider.Get(), _angleSlider.Get(), _fovSlider.Get()})
        if (slider)
            _sliders += slider->Changed.Subscribe([this] { MarkChanged(); });
    GetObject()->SetActive(false);
}

void CameraSettingsScreen::Show()
{
    GetObject()->SetActive(true);
    if (_settings)
        UpdateSelectedPreset(_settings->_activeCameraPresetType);
    Engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group)
        return;
    // Ends a fade still running from an earlier Show, which would otherwise keep writing over the
    // alpha reset below.
    _fade.Kill();
    group->SetAlpha(0.0f);
    _fade = FadeGroup(Engine::TweenManager::For(GetWorld()), *group, 1.0f, FadeDuration).SetDelay(FadeDelay);
}

void CameraSettingsScreen::Select(Data::CameraPresetType presetType)
{
    // Choosing the current preset again must not reload it, or edits not yet applied would be
    // lost.
    if (presetType != _selectedPreset)
        UpdateSelectedPreset(presetType);
}

void CameraSettingsScreen::UpdateSelectedPreset(Data::CameraPresetType type)
{
    _selectedPreset = type;
    const auto found = _presets.find(type);
    if (found != _presets.end()) {
        const Data::CameraSettings& values = *found->second.Settings;
        const bool editable = type != Data::CameraPresetType::Default;
        const std::pair<CameraSettingSlider*, float> sliders[] = {{_heightSlider.Get(), values.Height},
            {_distanceSlider.Get(), values.Distance}, {_angleSlider.Get(), values.Angle}, {_fovSlider.Get(), values.Fov}};
        for (const auto& [slider, value] : sliders) {
            if (!slider)
                continue;
            slider->SetInteractable(editable);
            // SetValue clamps: a stored value outside the slider's range is shown clamped, and the
            // record keeps its own until an apply.
            slider->SetValue(value);
        }
    }
    // Setting the sliders may have marked the preset changed: a freshly
    // chosen preset never is.
    for (auto& [presetType, preset] : _presets) {
        if (!preset.Button)
            continue;
        preset.Button->SetSelected(presetType == type);
        preset.Button->SetChanged(false);
    }
    ShowApply(false);
    _isChanged = false;
}

void CameraSettingsScreen::MarkChanged()
{
    // Only the first edit has work to do; later moves find the tab and the button already marked.
    // Default is shut out here as well as by its disabled sliders.
    if (_isChanged || _selectedPreset == Data::CameraPresetType::Default)
        return;
    _isChanged = true;
    if (auto found = _presets.find(_selectedPreset); found != _presets.end() && found->second.Button)
        found->second.Button->SetChanged(true);
    ShowApply(true);
}

void CameraSettingsScreen::ApplySettings()
{
    if (!_isChanged || _selectedPreset == Data::CameraPresetType::Default)
        return;
    _isChanged = false;
    const auto found = _presets.find(_selectedPreset);
    if (found == _presets.end())
        return;
    if (found->second.Button)
        found->second.Button->SetChanged(false);
    ShowApply(false);
    Data::CameraSettings& settings = *found->second.Settings;
    if (CameraSettingSlider* slider = _heightSlider.Get())
        settings.Height = slider->Value();
    if (CameraSettingSlider* slider = _distanceSlider.Get())
        settings.Distance = slider->Value();
    if (CameraSettingSlider* slider = _angleSlider.Get())
        settings.Angle = slider->Value();
    if (CameraSettingSlider* slider = _fovSlider.Get())
        settings.Fov = slider->Value();
    Engine::Log::Info("Camera", "New Settings: " + settings.ToString());
    // _settings is not null here: a preset is found only if Initialize had the record.
    Engine::Log::Info("Camera", "Preset 1: " + _settings->CameraPresets.Preset1.ToString());
    Engine::Log::Info("Camera", "Preset 2: " + _settings->CameraPresets.Preset2.ToString());
}

void CameraSettingsScreen::Remove()
{
    if (_settings && _settingsService) {
        // Done before saving so that the choice goes into the same save. Edits still on the
        // sliders are not copied.
        _settings->_activeCameraPresetType = _selectedPreset;
        _settingsService->Save();
    }
    _sliders.Clear();
    GetWorld().Destroy(GetObject());
}

void CameraSettingsScreen::ShowApply(bool shown)
{
    if (ApplySettingsButton* apply = _applyButton.Get())
        apply->GetObject()->SetActive(shown);
}

void CameraSettingsScreen::OnDestroy()
{
    // Also covers a window destroyed without Remove, so that neither the slider callbacks nor the
    // fade go on after it.
    _sliders.Clear();
    _fade.Kill();
}

} // namespace CodeBase::UI
