#pragma once

#include "ui/SettingsButton.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// The settings column's camera button: folds the column and opens the
// camera settings window. The column keeps it hidden in this game, so the
// window is not reachable from the menu.
class CameraSettingsButton final : public SettingsButton {
public:
    // Both outlive the button.
    void Construct(IUIFactory& uiFactory, SettingsButtonsGroup& settingsButtonsGroup)
    {
        _uiFactory = &uiFactory;
        _settingsButtonsGroup = &settingsButtonsGroup;
    }
    void OnButtonClick() override;

private:
    IUIFactory* _uiFactory = nullptr;
    SettingsButtonsGroup* _settingsButtonsGroup = nullptr;
};

} // namespace CodeBase::UI
