/*
 * Folds the settings column, then asks the factory for the camera window and shows it. A missing
 * group skips only the folding; a missing factory or window ends the click.
 */
#include "ui/CameraSettingsButton.h"

#include "ui/CameraSettingsScreen.h"
#include "ui/IUIFactory.h"
#include "ui/SettingsButtonsGroup.h"

namespace CodeBase::UI {

void CameraSettingsButton::OnButtonClick()
{
    if (_settingsButtonsGroup)
        _settingsButtonsGroup->CollapseAll();
    if (!_uiFactory)
        return;
    if (CameraSettingsScreen* screen = _uiFactory->CreateCameraSettingsScreen())
        screen->Show();
}

} // namespace CodeBase::UI
