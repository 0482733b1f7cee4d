#pragma once

#include "core/CameraSettings.h"

namespace CodeBase::Data {

// The three camera presets the player can switch between.
struct CameraPresetsData {
    CameraSettings Default;
    CameraSettings Preset1;
    CameraSettings Preset2;

    // The shipped presets: Default 22 / 26 / 0.442 / 92, and placeholder
    // numbers in the two others until the player edits them.
    static CameraPresetsData CreateDefault();

    bool operator==(const CameraPresetsData&) const = default;
};

} // namespace CodeBase::Data
