#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

// A point or direction in the left-handed world: X right, Y up, Z forward,
// in metres where it is a position. Plain data; every operation is inline.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }
    constexpr Vector3(float x_, float y_)
        : x(x_)
        , y(y_)
        , z(0.0f)
    {
    }
    explicit constexpr Vector3(Vector2 v, float z_ = 0.0f)
        : x(v.x)
        , y(v.y)
        , z(z_)
    {
    }

    // The x, y part (z dropped).
    constexpr Vector2 XY() const { return {x, y}; }

    // --- Constants (functions, so they can be constexpr and ODR-free) -----
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    // --- Length -----------------------------------------------------------
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in this direction; vectors shorter than 1e-5 give zero.
    Vector3 Normalized() const
    {
        const float m = Magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    // --- Products and measures --------------------------------------------
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual formula; in the left-handed world Cross(Forward, Right) = Up.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b);
    // The unsigned angle between two directions in degrees (0..180); 0 when either is zero.
    static float Angle(Vector3 from, Vector3 to);
    // Angle(from, to) signed by which way round axis the turn goes: positive
    // when Cross(from, to) points along axis (about Up: to lies to the right).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);

    // --- Interpolation and limits -----------------------------------------
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // Moves current straight towards target by at most maxDistanceDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static constexpr Vector3 Min(Vector3 a, Vector3 b);
    static constexpr Vector3 Max(Vector3 a, Vector3 b);
    // Mathf::SmoothDamp per component, sharing one maxSpeed on the vector's length.
    static Vector3 SmoothDamp(
        Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed, float deltaTime);

    // --- Operators (component-wise; == is exact) --------------------------
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(Vector3 o)
    {
        x += o.x, y += o.y, z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o)
    {
        x -= o.x, y -= o.y, z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s)
    {
        x *= s, y *= s, z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s)
    {
        x /= s, y /= s, z /= s;
        return *this;
    }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

// The angle in degrees between the horizontal (XZ) parts of from and to,
// positive when to lies to the right of from seen from above (from +Z towards
// +X is +90), in -180..180; 0 when either horizontal part is zero.
float SignedAngleAboutUp(Vector3 from, Vector3 to);

// --- Inline definitions ---------------------------------------------------

inline float Vector3::Distance(Vector3 a, Vector3 b)
{
    return (a - b).Magnitude();
}

inline float Vector3::Angle(Vector3 from, Vector3 to)
{
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f)
        return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    const float unsignedAngle = Angle(from, to);
    return Dot(axis, Cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

inline Vector3 Vector3::Project(Vector3 v, Vector3 onNormal)
{
    const float sqrLength = onNormal.SqrMagnitude();
    if (sqrLength < Mathf::Epsilon)
        return Zero();
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

inline Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal)
{
    return v - Project(v, planeNormal);
}

inline Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal)
{
    return direction - 2.0f * Dot(normal, direction) * normal;
}

inline Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

inline constexpr Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    const Vector3 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

inline Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength)
{
    const float sqrLength = v.SqrMagnitude();
    if (sqrLength > maxLength * maxLength)
        return v / std::sqrt(sqrLength) * maxLength;
    return v;
}

inline constexpr Vector3 Vector3::Min(Vector3 a, Vector3 b)
{
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

inline constexpr Vector3 Vector3::Max(Vector3 a, Vector3 b)
{
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

inline float SignedAngleAboutUp(Vector3 from, Vector3 to)
{
    const Vector3 a(from.x, 0.0f, from.z);
    const Vector3 b(to.x, 0.0f, to.z);
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f)
        return 0.0f;
    return Vector3::SignedAngle(a, b, Vector3::Up());
}

} // namespace Engine
