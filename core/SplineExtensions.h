#pragma once

#include "engine/math/Vector3.h"
#include "engine/spline/SplineFwd.h"

namespace CodeBase::Extensions {

struct SplineExtensions {
    // World position of the spline's last control point (through the
    // spline object's transform as it is now); zero for a spline without points.
    static Engine::Vector3 GetLastPointPosition(const Engine::Spline& spline);
};

} // namespace CodeBase::Extensions
