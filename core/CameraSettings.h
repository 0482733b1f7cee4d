#pragma once

#include <string>

#include "core/CameraPresetType.h"

namespace CodeBase::Data {

// One race camera set-up.
struct CameraSettings {
    CameraPresetType Type = CameraPresetType::Default;
    float Height = 0.0f; // metres above the car of the follow offset
    float Distance = 0.0f; // metres behind the car
    float Angle = 0.0f; // vertical screen position of the car, 0 to 1
    float Fov = 0.0f; // field of view, degrees

    // "Height: {0}, Distance: {1}, Angle: {2}, FOV: {3}"
    std::string ToString() const;

    bool operator==(const CameraSettings&) const = default;
};

} // namespace CodeBase::Data
