#pragma once

#include "core/CameraPresetType.h"

namespace CodeBase::UI {

// What the camera settings window's buttons ask of it.
class ICameraSettingsScreen {
public:
    virtual ~ICameraSettingsScreen() = default;
    virtual void Select(Data::CameraPresetType presetType) = 0;
    virtual void ApplySettings() = 0;
};

} // namespace CodeBase::UI
