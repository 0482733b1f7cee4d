/*
 * Formats a camera set-up as one line of text, leaving out its Type.
 */
#include "core/CameraSettings.h"

#include "engine/base/Format.h"

namespace CodeBase::Data {

std::string CameraSettings::ToString() const
{
    return Engine::Format("Height: {0}, Distance: {1}, Angle: {2}, FOV: {3}", Height, Distance, Angle, Fov);
}

} // namespace CodeBase::Data
