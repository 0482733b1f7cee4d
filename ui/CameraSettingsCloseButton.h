#pragma once

#include "engine/scene/Handle.h"
#include "ui/CameraSettingsScreen.h"
#include "ui/UiButton.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// The camera settings window's close button: keeps the chosen preset and
// saves the settings.
class CameraSettingsCloseButton final : public UiButton {
public:
    Engine::Handle<CameraSettingsScreen> _screen;
    void OnButtonClick() override;
};

} // namespace CodeBase::UI
