/*
 * Builds the camera presets a player starts with.
 */
#include "core/CameraPresetsData.h"

namespace CodeBase::Data {

CameraPresetsData CameraPresetsData::CreateDefault()
{
    CameraPresetsData presets;
    // Values follow the field order of CameraSettings: type, height, distance, angle, field of
    // view.
    presets.Default = {CameraPresetType::Default, 22.0f, 26.0f, 0.442f, 92.0f};
    presets.Preset1 = {CameraPresetType::Preset1, 1.0f, 1.0f, 1.0f, 1.0f};
    presets.Preset2 = {CameraPresetType::Preset2, 2.0f, 2.0f, 3.0f, 2.0f};
    return presets;
}

} // namespace CodeBase::Data
