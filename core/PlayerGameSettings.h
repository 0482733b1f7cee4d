#pragma once

#include "core/CameraPresetType.h"
#include "core/CameraPresetsData.h"

namespace CodeBase::Data {

// The player's settings record, saved under "settings".
struct PlayerGameSettings {
    // The defaults used when nothing is stored: the Default preset active.
    static PlayerGameSettings CreateDefaultSettings();

    // The active preset. Public and saved under this very name, underscore
    // included, because stored texts carry the key that way.
    CameraPresetType _activeCameraPresetType = CameraPresetType::Default;
    CameraPresetsData CameraPresets;

    // The preset of the active type; a value outside the three presets throws
    // std::out_of_range (a loaded record never holds one: the reader clamps).
    CameraSettings& CurrentCameraPreset();
    const CameraSettings& CurrentCameraPreset() const;

    bool operator==(const PlayerGameSettings&) const = default;
};

} // namespace CodeBase::Data
