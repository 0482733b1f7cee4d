/*
 * Takes a spline's last control point from object space to world space; the empty check comes
 * first because back() needs a point.
 */
#include "core/SplineExtensions.h"

#include "engine/scene/Object.h"
#include "engine/spline/Spline.h"

namespace CodeBase::Extensions {

Engine::Vector3 SplineExtensions::GetLastPointPosition(const Engine::Spline& spline)
{
    const auto& points = spline.Points();
    if (points.empty())
        return Engine::Vector3::Zero();
    return spline.GetObject()->GetTransform().TransformPoint(points.back().position);
}

} // namespace CodeBase::Extensions
