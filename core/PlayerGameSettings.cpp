/*
 * Resolves the active camera preset: a const lookup maps the stored type to one field of
 * CameraPresets, and the mutable overload goes through it, so both give the same object and fail
 * alike.
 */
#include "core/PlayerGameSettings.h"

#include <stdexcept>
#include <string>

namespace CodeBase::Data {

PlayerGameSettings PlayerGameSettings::CreateDefaultSettings()
{
    PlayerGameSettings settings;
    settings._activeCameraPresetType = CameraPresetType::Default;
    settings.CameraPresets = CameraPresetsData::CreateDefault();
    return settings;
}

const CameraSettings& PlayerGameSettings::CurrentCameraPreset() const
{
    switch (_activeCameraPresetType) {
    case CameraPresetType::Default: return CameraPresets.Default;
    case CameraPresetType::Preset1: return CameraPresets.Preset1;
    case CameraPresetType::Preset2: return CameraPresets.Preset2;
    }
    // Reached when the field holds a number outside the three cases; the message carries that
    // number.
    throw std::out_of_range(
        "Unknown camera preset type " + std::to_string(static_cast<int>(_activeCameraPresetType)) + ".");
}

CameraSettings& PlayerGameSettings::CurrentCameraPreset()
{
    // Casting const away is allowed because this overload runs on a non-const record; edits
    // through the result change the record itself.
    return const_cast<CameraSettings&>(static_cast<const PlayerGameSettings&>(*this).CurrentCameraPreset());
}

} // namespace CodeBase::Data
