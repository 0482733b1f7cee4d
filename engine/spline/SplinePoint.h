#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace Engine {

// One control point of a spline. The curve passes through `position`; the
// other fields are interpolated along the curve between the points.
struct SplinePoint {
    SplinePoint() = default;
    explicit SplinePoint(Vector3 position_, Vector3 normal_ = Vector3::Up(), float size_ = 1.0f)
        : position(position_)
        , normal(normal_)
        , size(size_)
    {
    }

    // Metres, in the space of whoever owns the point (a Spline component keeps
    // them in its object's local space).
    Vector3 position{0.0f, 0.0f, 0.0f};
    // Which way is up at this point: tilt it sideways to bank the road. It need
    // not be unit length or perpendicular to the curve; samples straighten it.
    Vector3 normal{0.0f, 1.0f, 0.0f};
    // Width factor: 1 is the nominal width of whatever is built along the curve.
    float size = 1.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Direction of travel through the point. When absent it is taken from the
    // neighbouring points (the tangent of the circle through the point and its
    // two neighbours, so evenly or unevenly spaced points on an arc give a true
    // arc). Only the direction counts; its length is ignored.
    std::optional<Vector3> tangent;
};

} // namespace Engine
