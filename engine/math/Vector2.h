#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace Engine {

// A 2D point or direction: X right, Y up (screen and UI space, or the
// horizontal plane where a caller says so). Plain data; every operation is inline.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in this direction; vectors shorter than 1e-5 give zero.
    Vector2 Normalized() const
    {
        const float m = Magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // The z of the 3D cross product: positive when b turns anticlockwise from a.
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    // The unsigned angle in degrees (0..180); 0 when either is zero.
    static float Angle(Vector2 from, Vector2 to)
    {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f)
            return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Angle signed positive for an anticlockwise turn (from +X towards +Y).
    static float SignedAngle(Vector2 from, Vector2 to)
    {
        const float angle = Angle(from, to);
        return Cross(from, to) < 0.0f ? -angle : angle;
    }

    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
    {
        const Vector2 delta(target.x - current.x, target.y - current.y);
        const float sqrDistance = delta.SqrMagnitude();
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float s = maxDistanceDelta / std::sqrt(sqrDistance);
        return {current.x + delta.x * s, current.y + delta.y * s};
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength)
    {
        const float sqrLength = v.SqrMagnitude();
        if (sqrLength > maxLength * maxLength) {
            const float s = maxLength / std::sqrt(sqrLength);
            return {v.x * s, v.y * s};
        }
        return v;
    }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

    // --- Operators (component-wise; == is exact) --------------------------
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x, y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x, y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s, y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s)
    {
        x /= s, y /= s;
        return *this;
    }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Component-wise product, as UI code scales sizes by factors.
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

} // namespace Engine
