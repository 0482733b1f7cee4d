/*
 * Passes a click to the screen's Remove, which saves and destroys the window.
 */
#include "ui/CameraSettingsCloseButton.h"

#include "ui/CameraSettingsScreen.h"

namespace CodeBase::UI {

void CameraSettingsCloseButton::OnButtonClick()
{
    if (CameraSettingsScreen* screen = _screen.Get())
        screen->Remove();
}

} // namespace CodeBase::UI
