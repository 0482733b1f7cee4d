#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

#include <array>

namespace Engine {

// The six planes of a view: left, right, bottom, top, near, far, each with a
// unit normal pointing into the view, so a point is inside when every
// DistanceTo is >= 0 and a sphere lies wholly outside when any plane's
// DistanceTo(centre) < -radius.
using FrustumPlanes = std::array<Plane, 6>;

// The planes of a world -> clip matrix (RenderContext::viewProjection).
FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& viewProjection);

} // namespace Engine
