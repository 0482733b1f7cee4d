#pragma once

// Double-precision vector arithmetic for the curve's internals.

#include "engine/math/Vector3.h"

#include <cmath>

namespace Engine::detail {

// Double-precision point, so lengths and joins do not drift with the
// single-precision Vector3 a few kilometres from the origin.
struct Vec3d {
    double x = 0.0, y = 0.0, z = 0.0;
};

inline Vec3d operator+(Vec3d a, Vec3d b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3d operator-(Vec3d a, Vec3d b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3d operator*(Vec3d a, double k)
{
    return {a.x * k, a.y * k, a.z * k};
}
inline double Dot(Vec3d a, Vec3d b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3d Cross(Vec3d a, Vec3d b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Norm(Vec3d a)
{
    return std::sqrt(Dot(a, a));
}
// Unit vector, or `fallback` when `a` is too short to have a direction.
inline Vec3d Unit(Vec3d a, Vec3d fallback)
{
    const double length = Norm(a);
    return length > 1e-9 ? a * (1.0 / length) : fallback;
}
inline Vec3d ToVec(const Vector3& v)
{
    return {v.x, v.y, v.z};
}
inline Vector3 ToVector3(Vec3d v)
{
    return Vector3{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

} // namespace Engine::detail
