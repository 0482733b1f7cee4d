#pragma once

#include "ui/UiButton.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// The camera settings window's apply button: writes the sliders into the
// chosen preset.
class ApplySettingsButton final : public UiButton {
public:
    void Construct(ICameraSettingsScreen& cameraSettings)
    {
        FetchComponents();
        _cameraSettings = &cameraSettings;
    }
    void OnButtonClick() override;

private:
    ICameraSettingsScreen* _cameraSettings = nullptr;
};

} // namespace CodeBase::UI
