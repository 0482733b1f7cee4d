/*
 * Forwards a click to the screen's ApplySettings; before Construct it does nothing.
 */
#include "ui/ApplySettingsButton.h"

#include "ui/ICameraSettingsScreen.h"

namespace CodeBase::UI {

void ApplySettingsButton::OnButtonClick()
{
    if (_cameraSettings)
        _cameraSettings->ApplySettings();
}

} // namespace CodeBase::UI
