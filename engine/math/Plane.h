#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// The plane of points p with Dot(normal, p) + distance = 0. With a unit normal,
// DistanceTo is the signed distance in metres, positive on the normal's side.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    float DistanceTo(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
};

} // namespace Engine
