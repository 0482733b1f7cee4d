/*
 * Builds rotations from angles, axes and directions, reads them back and interpolates between
 * them. A zero axis, direction or quaternion gives the identity instead of NaN. Since q and -q are
 * the same rotation, the interpolating functions negate one end when the dot product is negative,
 * which keeps them on the shorter way round. LookRotation builds an orthonormal basis for
 * FromBasis and falls back on FromToRotation when the up direction is of no use.
 */
#include "engine/math/Quaternion.h"

namespace Engine {

namespace {

// Angles sent through float trigonometry come back a hair below 0 or at
// 360; report them in 0 <= a < 360.
float WrapDegrees(float a)
{
    a = Mathf::Repeat(a, 360.0f);
    // Repeat can return 360 itself: -0.000001 + 360 rounds to 360 in float.
    return a >= 360.0f ? 0.0f : a;
}

// Unit quaternion from an orthonormal basis given as the images of Right,
// Up and Forward (the columns of the rotation matrix).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward)
{
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates to stay accurate.
    if (trace > 0.0f) {
        // For a unit quaternion trace + 1 = 4w², so s is 4w, and m21 - m12 = 4wx divided by s
        // leaves x. The other branches do the same with s = 4x, 4y or 4z.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        // A half turn about X has diagonal 1, -1, -1 and w = 0, which the first branch could not
        // divide by; here s = 4 and q = (1, 0, 0, 0).
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z)
{
    // Applied Z, then X, then Y: q = qY * qX * qZ.
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f)
        return Identity();
    // A quaternion acts on both sides of the vector, so it holds half the angle: 90 degrees about
    // Up gives (0, 0.7071, 0, 0.7071).
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f)
        return Identity();
    const Vector3 right = Vector3::Cross(up, f).Normalized();
    // With up zero or parallel to forward the roll is undefined, so the shortest turn from +Z is
    // used.
    if (right.SqrMagnitude() == 0.0f)
        return FromToRotation(Vector3::Forward(), f);
    // Up is recomputed because the given one need not be at right angles to forward.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f)
        return Identity();
    const float d = Vector3::Dot(a, b);
    if (d < -0.999999f) {
        // Opposite directions: any axis at right angles will do; pick one
        // deterministically.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // Crossing with Right vanishes when a lies along Right, so Up takes over.
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The parts have lengths sin and 1 + cos of the angle, the same ratio as sin and cos of its
    // half, so normalizing gives the half angle without trigonometry. At 90 degrees both are 1,
    // hence 45. Near 180 both vanish, which is why that case is handled above.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Vector3 Quaternion::EulerAngles() const
{
    // The matrix of Ry * Rx * Rz has m12 = -sin(x), m02/m22 = tan(y) and
    // m10/m11 = tan(z) (row, column).
    const Quaternion q = Normalized();
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    // Rounding can push the value just past 1, where asin returns NaN.
    const float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    if (std::fabs(sinX) < 0.9999995f) {
        ax = std::asin(sinX);
        ay = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        az = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis;
        // put it all in yaw.
        ax = sinX > 0.0f ? Mathf::Pi * 0.5f : -Mathf::Pi * 0.5f;
        // With roll set to 0, column 0 of the matrix is (cos(y), 0, -sin(y)), so yaw comes from
        // -m20 and m00.
        ay = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        az = 0.0f;
    }
    // Negative angles come back wrapped: a pitch of -45 is reported as 315.
    return {WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg), WrapDegrees(az * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const
{
    const Quaternion q = Normalized();
    const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    // The angle spans 0 to 360: w = -0.7071 gives 270, not -90.
    angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    const float s = std::sqrt(1.0f - cosHalf * cosHalf);
    // With almost no turn the vector part is too small to hold a direction, so Right stands in.
    axis = s > 1e-6f ? Vector3(q.x / s, q.y / s, q.z / s) : Vector3::Right();
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // Near 1 acos magnifies rounding errors, so turns below about 0.16 degrees count as 0.
    // RotateTowards relies on this exact 0.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float d = Dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // This also keeps sinTheta, the divisor below, away from 0.
    if (d > 0.9995f)
        return LerpUnclamped(a, b, t); // nearly equal: the arc is a line
    const float theta = std::acos(Mathf::Min(d, 1.0f));
    const float sinTheta = std::sin(theta);
    // The weights are 1 and 0 at t = 0 and swap at t = 1; between them the turn advances at an
    // even rate.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w).Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t)
{
    if (Dot(a, b) < 0.0f)
        b = {-b.x, -b.y, -b.z, -b.w};
    // The straight blend leaves the unit sphere, and normalizing brings it back; the turning speed
    // varies slightly with t.
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    // Avoids dividing by 0 and lands exactly on the target.
    if (angle == 0.0f)
        return to;
    // For 90 degrees apart and a limit of 30, t is 1/3. A negative limit gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    const float n = Dot(q, q);
    if (n == 0.0f)
        return Identity();
    // Dividing by the squared length makes this a true inverse for quaternions that are not of
    // unit length as well.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalized() const
{
    const float n = std::sqrt(Dot(*this, *this));
    // No positive float is below Epsilon, so the first test catches a length of 0 and the second
    // an infinite or NaN one.
    if (n < Mathf::Epsilon || !std::isfinite(n))
        return Identity();
    return {x / n, y / n, z / n, w / n};
}

} // namespace Engine
