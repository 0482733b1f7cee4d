#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// An axis-aligned box in world or local space, kept as its centre and its
// half-size (extents). Touching boxes and points on a face count as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // From the centre and the full size (not the half-size).
    constexpr Bounds(Vector3 center_, Vector3 size)
        : center(center_)
        , extents(size * 0.5f)
    {
    }

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max)
    {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetMinMax(Vector3 min, Vector3 max)
    {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }

    // Grows the box just enough to hold the point or the other box.
    constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    constexpr void Encapsulate(const Bounds& other)
    {
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    // Grows each side by half of amount (the size grows by amount).
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

    constexpr bool Contains(Vector3 point) const
    {
        const Vector3 lo = Min(), hi = Max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z
            && point.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& other) const
    {
        const Vector3 aLo = Min(), aHi = Max(), bLo = other.Min(), bHi = other.Max();
        return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z && aHi.z >= bLo.z;
    }
    // The point of the box nearest to point (point itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 point) const { return Vector3::Max(Min(), Vector3::Min(Max(), point)); }
    // Squared distance from point to the box; 0 inside.
    constexpr float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) = default;
};

} // namespace Engine
