/*
 * Draws a tab's frame from two flags that the screen sets; a click only asks the screen to select
 * this preset.
 */
#include "ui/CameraSettingsPresetButton.h"

#include "ui/ICameraSettingsScreen.h"

namespace CodeBase::UI {

void CameraSettingsPresetButton::SetSelected(bool selected)
{
    _isSelected = selected;
    Refresh();
}

void CameraSettingsPresetButton::SetChanged(bool changed)
{
    _isChanged = changed;
    Refresh();
}

Engine::Color CameraSettingsPresetButton::FrameColor() const
{
    // Edits show only on the selected tab; an unselected one keeps the default colour even when
    // marked changed.
    if (_isSelected)
        return _isChanged ? _changedColor : _selectedColor;
    return _defaultColor;
}

void CameraSettingsPresetButton::Refresh()
{
    if (Engine::Image* frame = _frame.Get())
        frame->SetColor(FrameColor());
}

void CameraSettingsPresetButton::OnButtonClick()
{
    if (_cameraSettings)
        _cameraSettings->Select(_cameraPresetType);
}

} // namespace CodeBase::UI
