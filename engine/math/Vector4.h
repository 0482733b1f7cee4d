/*
 * Supplies a four-component float value type whose lengths, dot products and comparisons all count
 * w alongside x, y and z. Most operations build a new value from copies of their arguments, while
 * the compound operators and the mutable index change the vector in place. Normalized and Distance
 * go through Magnitude, and MoveTowards and Project work from squared lengths and guard their
 * divisions. Because w takes part, the distance between two points with equal w is the same as in
 * three dimensions.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Four floats: homogeneous points (w = 1) and directions (w = 0), shader
// parameters, matrix rows and columns. Plain data; every operation is inline.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_)
        : x(x_)
        , y(y_)
        , z(z_)
        , w(w_)
    {
    }
    constexpr Vector4(Vector3 v, float w_)
        : x(v.x)
        , y(v.y)
        , z(v.z)
        , w(w_)
    {
    }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // The x, y, z part (w dropped, no divide).
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // Takes a square root; where only the order of lengths matters, comparing SqrMagnitude values
    // gives the same answer without it.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in this direction; vectors shorter than 1e-5 give zero.
    Vector4 Normalized() const
    {
        const float m = Magnitude();
        // A NaN length fails this comparison too, so it gives zero rather than spreading NaN.
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : Zero();
    }

    // There is no range check: indices other than 0, 1 and 2 all reach w.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static float Distance(Vector4 a, Vector4 b)
    {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).Magnitude();
    }
    // t is not limited, so values outside 0 to 1 extrapolate: from 2 to 6 with t = 1.5 gives 2 + 4
    // * 1.5 = 8.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Steps along the straight line to the target and never past it; a negative step moves away
    // from it. From x = 0 to x = 10 with a step of 3, s is 0.3 and the result is x = 3.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta)
    {
        const Vector4 delta(target.x - current.x, target.y - current.y, target.z - current.z, target.w - current.w);
        const float sqrDistance = delta.SqrMagnitude();
        // Equal points return early because the division below would be by zero. The sign test is
        // needed since squaring loses the sign: a step of -5 would otherwise count as reaching a
        // target 3 away.
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float s = maxDistanceDelta / std::sqrt(sqrDistance);
        return {current.x + delta.x * s, current.y + delta.y * s, current.z + delta.z * s, current.w + delta.w * s};
    }
    // b need not be unit length, as dividing by its squared length makes up for it: (3, 4, 0, 0)
    // onto (2, 0, 0, 0) gives s = 6 / 4 = 1.5 and the result (3, 0, 0, 0).
    static Vector4 Project(Vector4 a, Vector4 b)
    {
        const float sqrLength = Dot(b, b);
        if (sqrLength < Mathf::Epsilon)
            return Zero();
        const float s = Dot(a, b) / sqrLength;
        return {b.x * s, b.y * s, b.z * s, b.w * s};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    // --- Operators (component-wise; == is exact) --------------------------
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(Vector4 o)
    {
        x += o.x, y += o.y, z += o.z, w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o)
    {
        x -= o.x, y -= o.y, z -= o.z, w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s)
    {
        x *= s, y *= s, z *= s, w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s)
    {
        x /= s, y /= s, z /= s, w /= s;
        return *this;
    }
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    // Being exact, it makes a vector holding NaN unequal to itself.
    friend constexpr bool operator==(Vector4 a, Vector4 b) = default;
};

} // namespace Engine
