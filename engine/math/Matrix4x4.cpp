/*
 * Builds transform and projection matrices, takes them apart again and does their algebra. TRS
 * starts from the matrix of Rotate and writes scale and position straight into it, and LookAt is a
 * TRS with unit scale. Determinant and Inverse share one cofactor expansion. A newly declared
 * matrix is all zeros, so a builder that starts from one has to set just its non-zero elements,
 * and Inverse can hand it back untouched for a singular input.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace Engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    Matrix4x4 r = Rotate(rotation);
    // Scaling column c by component c equals Rotate * Scale, and filling column 3 afterwards
    // equals putting Translate in front, so no full matrix product is needed. Scaling rows instead
    // would apply the scale after the rotation and shear rotated objects.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset)
{
    Matrix4x4 r = Identity();
    r.m[12] = offset.x;
    r.m[13] = offset.y;
    r.m[14] = offset.z;
    return r;
}

// Expects a unit quaternion, as nothing is normalized here; other lengths give a matrix that is
// not a pure rotation. For 90 degrees about Y, y = w = 0.7071, so yy = wy = 0.5 and column 0
// becomes (0, 0, -1): Right turns to -Z.
Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = Identity();
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale)
{
    Matrix4x4 r;
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    // The corner has to be 1 so that a point keeps w = 1 through the product.
    r.m[15] = 1.0f;
    return r;
}

// When from equals to there is no direction to face; LookRotation then gives the identity and the
// result is a plain translation.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up)
{
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar)
{
    // Cotangent of half the vertical angle: at 90 degrees f is 1, so a point as high as it is deep
    // lands on the top edge.
    const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // After the divide by w these two terms send -zNear to -1 and -zFar to 1. With zNear = 1 and
    // zFar = 3 they are -2 and -3: z = -1 gives (2 - 3) / 1 = -1, and z = -3 gives (6 - 3) / 3 =
    // 1.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Puts -z, the depth in front of the camera, into w; dividing by it makes distant things
    // smaller.
    r(3, 2) = -1.0f;
    return r;
}

// Each axis is scaled to a length of 2 and shifted so that its middle lands on 0; w stays 1. For
// bottom = -1 and top = 3 the scale is 0.5 and the shift -0.5, which sends -1 to -1 and 3 to 1.
// Opposite bounds must differ, since their difference is the divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 r = Identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

void Matrix4x4::SetColumn(int index, Vector4 v)
{
    for (int row = 0; row < 4; ++row)
        (*this)(row, index) = v[row];
}

void Matrix4x4::SetRow(int index, Vector4 v)
{
    for (int column = 0; column < 4; ++column)
        (*this)(index, column) = v[column];
}

// Normalizing the columns removes the scale. The right column serves just to detect a flattened
// axis: LookRotation rebuilds it from forward and up, so even a mirrored matrix yields a proper
// rotation, without the mirroring.
Quaternion Matrix4x4::Rotation() const
{
    const Vector3 right = GetColumn(0).XYZ().Normalized();
    const Vector3 up = GetColumn(1).XYZ().Normalized();
    const Vector3 forward = GetColumn(2).XYZ().Normalized();
    if (right.SqrMagnitude() == 0.0f || forward.SqrMagnitude() == 0.0f || up.SqrMagnitude() == 0.0f)
        return Quaternion::Identity();
    return Quaternion::LookRotation(forward, up);
}

// Lengths carry no sign, so a scale of -1 reads back as 1.
Vector3 Matrix4x4::LossyScale() const
{
    return {GetColumn(0).XYZ().Magnitude(), GetColumn(1).XYZ().Magnitude(), GetColumn(2).XYZ().Magnitude()};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const Vector4 r = *this * Vector4(p, 1.0f);
    // For affine matrices w is 1 and this changes nothing. Under a perspective matrix, a point at
    // view depth 0 has w = 0 and no finite image.
    const float inverseW = 1.0f / r.w;
    return {r.x * inverseW, r.y * inverseW, r.z * inverseW};
}

namespace {

// The cofactor expansion shared by Determinant and Inverse, in double so
// that near-singular world matrices keep their accuracy.
struct Cofactors {
    // The transposed cofactors, in the same column-by-column order as the matrix; dividing them by
    // det gives the inverse.
    double inv[16];
    double det;
};

Cofactors Expand(const float* a)
{
    double m[16];
    // Widening comes before the products, so the differences of nearly equal terms below are taken
    // in double.
    for (int i = 0; i < 16; ++i)
        m[i] = a[i];
    Cofactors c;
    double* inv = c.inv;
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14]
        + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14]
        - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13]
        + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13]
        - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14]
        - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14]
        + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13]
        - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13]
        + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7]
        - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14]
        - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13]
        + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13]
        - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7]
        + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7]
        - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7]
        + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6]
        - m[8] * m[2] * m[5];
    // Column 0 of the matrix times row 0 of inv: the expansion along that column, reusing
    // cofactors already computed.
    c.det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    return c;
}

} // namespace

float Matrix4x4::Determinant() const
{
    return static_cast<float>(Expand(m).det);
}

Matrix4x4 Matrix4x4::Inverse() const
{
    const Cofactors c = Expand(m);
    Matrix4x4 r;
    // The test is for exact zero because a small determinant can belong to a sound matrix: a
    // uniform scale of 0.001 has about 1e-9. Infinite or NaN elements that reach the determinant
    // end here too.
    if (c.det == 0.0 || !std::isfinite(c.det))
        return r;
    const double scale = 1.0 / c.det;
    for (int i = 0; i < 16; ++i)
        r.m[i] = static_cast<float>(c.inv[i] * scale);
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r(column, row) = (*this)(row, column);
    return r;
}

// Column c of the result is a applied to column c of b, which is why b acts first. The sums go
// into a separate matrix, so m = m * m reads unmodified operands.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a(row, k) * b(k, column);
            r(row, column) = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v)
{
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    return r;
}

// Exact comparison without tolerance: 0 equals -0, and a matrix holding NaN is unequal even to
// itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b)
{
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i])
            return false;
    return true;
}

} // namespace Engine
