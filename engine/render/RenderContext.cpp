#include "engine/render/RenderContext.h"

namespace Engine {

bool RenderContext::Visible(const Bounds& worldBounds) const
{
    // Clip-space test of the eight corners: outside when all of them lie beyond
    // the same clip plane. Conservative (never hides a visible box).
    const Vector3 lo = worldBounds.Min();
    const Vector3 hi = worldBounds.Max();
    int outside[6] = {0, 0, 0, 0, 0, 0};
    const float* m = viewProjection.m;
    for (int corner = 0; corner < 8; ++corner) {
        const float x = (corner & 1) ? hi.x : lo.x;
        const float y = (corner & 2) ? hi.y : lo.y;
        const float z = (corner & 4) ? hi.z : lo.z;
        const float cx = m[0] * x + m[4] * y + m[8] * z + m[12];
        const float cy = m[1] * x + m[5] * y + m[9] * z + m[13];
        const float cz = m[2] * x + m[6] * y + m[10] * z + m[14];
        const float cw = m[3] * x + m[7] * y + m[11] * z + m[15];
        outside[0] += cx < -cw;
        outside[1] += cx > cw;
        outside[2] += cy < -cw;
        outside[3] += cy > cw;
        outside[4] += cz < -cw;
        outside[5] += cz > cw;
    }
    for (int plane = 0; plane < 6; ++plane)
        if (outside[plane] == 8)
            return false;
    return true;
}

} // namespace Engine
