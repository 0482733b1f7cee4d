#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// A 4×4 float matrix stored column by column, as OpenGL reads it: the element
// in row r, column c is m[c * 4 + r]. Matrices act on column vectors, so in
// A * B the matrix B is applied first.
struct Matrix4x4 {
    float m[16] = {};

    // --- Building ---------------------------------------------------------
    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity()
    {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    // Scale first, then rotate, then translate: the local-to-parent matrix of
    // an object with that position, rotation and scale.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // The object-to-world matrix of something at from facing to, with its up
    // as near to up as it can be (TRS(from, LookRotation(to - from, up), 1)).
    // Its inverse is the matching view matrix for a camera looking along +Z.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
    // OpenGL projection: view space looks down -Z, visible depth -near..-far
    // maps to clip z -w..w. fovDegrees is the vertical field of view. The
    // left-handed world (looking down +Z) is shown by putting
    // Scale({1, 1, -1}) between this and the view matrix.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // OpenGL orthographic projection of the box left..right, bottom..top,
    // -zNear..-zFar onto clip space -1..1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    // --- Elements ---------------------------------------------------------
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    Vector4 GetColumn(int index) const { return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]}; }
    Vector4 GetRow(int index) const { return {m[index], m[4 + index], m[8 + index], m[12 + index]}; }
    void SetColumn(int index, Vector4 v);
    void SetRow(int index, Vector4 v);
    // The translation part (column 3).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation of a TRS matrix (scale divided out; identity when degenerate).
    Quaternion Rotation() const;
    // The length of each of the first three columns: the scale of a TRS
    // matrix whose scale has no negative parts.
    Vector3 LossyScale() const;

    // --- Transforming -----------------------------------------------------
    // A full 4×4 product with w = 1 followed by the divide by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // The affine part only (rotation, scale, translation; no projection).
    Vector3 MultiplyPoint3x4(Vector3 point) const
    {
        return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
            m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
            m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
    }
    // The 3×3 part only: directions ignore translation.
    Vector3 MultiplyVector(Vector3 v) const
    {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // --- Algebra ----------------------------------------------------------
    float Determinant() const;
    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

} // namespace Engine
