#pragma once

#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace Engine::detail {

// The inverse transpose of the model matrix's upper 3x3, column by column,
// which turns object-space normals into world space under any scale. The GL
// backend hands it to the shaders; draws merged on the processor use the
// same numbers so their normals come out the same.
inline void NormalMatrix(const Matrix4x4& model, float out[9])
{
    const float* m = model.m;
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    const float det = a * A + b * B + c * C;
    const float inv = std::fabs(det) > 1e-30f ? 1.0f / det : 0.0f;
    // inverse = cofactor^T / det, so the inverse transpose is cofactor / det.
    const float result[9] = {A, D, G, B, E, H, C, F, I};
    for (int k = 0; k < 9; ++k)
        out[k] = result[k] * inv;
}

} // namespace Engine::detail
