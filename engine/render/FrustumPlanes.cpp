#include "engine/render/FrustumPlanes.h"

#include <cmath>

namespace Engine {

FrustumPlanes CalculateFrustumPlanes(const Matrix4x4& viewProjection)
{
    // Each clip-space bound (-w <= x, x <= w, ...) is a sum or difference of
    // the matrix's last row and one other row.
    const float* m = viewProjection.m;
    auto row = [m](int r) { return std::array<float, 4>{m[r], m[4 + r], m[8 + r], m[12 + r]}; };
    const auto w = row(3);
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        const auto axis = row(i / 2);
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        Vector3 normal{w[0] + sign * axis[0], w[1] + sign * axis[1], w[2] + sign * axis[2]};
        float distance = w[3] + sign * axis[3];
        const float length = normal.Magnitude();
        if (length > 0.0f) {
            normal = normal * (1.0f / length);
            distance /= length;
        }
        planes[static_cast<std::size_t>(i)] = Plane{normal, distance};
    }
    return planes;
}

} // namespace Engine
