#pragma once

#include <array>
#include <string_view>

namespace CodeBase::Data {

// The three race camera presets of the player's settings.
enum class CameraPresetType : int {
    Default = 0,
    Preset1 = 1,
    Preset2 = 2,
};

// Every named value, in declaration order.
inline constexpr std::array<CameraPresetType, 3> AllCameraPresetTypes = {
    CameraPresetType::Default,
    CameraPresetType::Preset1,
    CameraPresetType::Preset2,
};

// The value's name as declared; "" for a number without a name.
constexpr std::string_view ToString(CameraPresetType value)
{
    switch (value) {
    case CameraPresetType::Default: return "Default";
    case CameraPresetType::Preset1: return "Preset1";
    case CameraPresetType::Preset2: return "Preset2";
    }
    return {};
}

} // namespace CodeBase::Data
