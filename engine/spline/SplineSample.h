#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The curve's frame at one parameter. Directions are unit vectors and form a
// left-handed frame (as the world does: X right, Y up, Z forward):
// right = normalize(up x forward), so forward +Z with up +Y gives right +X.
struct SplineSample {
    Vector3 position{0.0f, 0.0f, 0.0f}; // metres
    Vector3 forward{0.0f, 0.0f, 1.0f}; // direction of travel
    Vector3 up{0.0f, 1.0f, 0.0f}; // the surface normal, perpendicular to forward
    Vector3 right{1.0f, 0.0f, 0.0f}; // towards the right-hand side of the road
    float size = 1.0f; // width factor (1 = nominal width)
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    double percent = 0.0; // the spline parameter 0..1 of this sample
};

} // namespace Engine
