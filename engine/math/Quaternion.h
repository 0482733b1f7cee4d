#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace Engine {

// A rotation as a unit quaternion (x, y, z imaginary, w real). Angles are in
// degrees; Euler angles are applied Z first, then X, then Y (roll, pitch,
// yaw). A positive angle turns clockwise when seen from the tip of the axis
// (left-handed): about Up, Forward turns towards Right; about Right, Forward
// turns towards Down; about Forward, Up turns towards Left.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_)
        : x(x_)
        , y(y_)
        , z(z_)
        , w(w_)
    {
    }

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // --- Building rotations -----------------------------------------------
    // Rotation by Euler angles in degrees: z about Forward, then x about
    // Right, then y about Up (each about the fixed world axes).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    // Rotation by angle degrees about axis (any length; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // The rotation that turns Forward onto forward and keeps Up as near to up
    // as it can. A zero forward gives identity; a forward along up falls back
    // to the shortest turn from Forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest rotation that turns direction from onto direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // --- Reading rotations ------------------------------------------------
    // The Euler angles (degrees, each in 0..360) that Euler() turns back into
    // this rotation. At ±90 pitch the roll is reported as 0.
    Vector3 EulerAngles() const;
    // The angle in degrees (0..360) and unit axis of the rotation.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // The angle in degrees (0..180) between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // --- Interpolation ----------------------------------------------------
    // Spherical interpolation along the short way, t limited to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the short way, t limited to 0..1
    // (cheaper than Slerp, uneven speed).
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // --- Algebra ----------------------------------------------------------
    static Quaternion Inverse(Quaternion q);
    Quaternion Inverse() const { return Inverse(*this); }
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    // Composition: (a * b) * v == a * (b * v), that is b applied first.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b)
    {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates the vector (q must be unit length).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v)
    {
        // v + 2w(u × v) + 2u × (u × v), with u the imaginary part.
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    constexpr Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    // Exact component equality; use Angle(a, b) to compare rotations.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

} // namespace Engine
