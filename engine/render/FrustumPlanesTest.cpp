#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/FrustumPlanes.h"

using namespace Engine;

namespace {

bool SphereOutside(const FrustumPlanes& planes, Vector3 centre, float radius)
{
    for (const Plane& plane : planes)
        if (plane.DistanceTo(centre) < -radius)
            return true;
    return false;
}

} // namespace

// A camera at the origin looking along +Z, 90 degrees high, square frame,
// planes at 1 and 100 m: each plane is a unit normal pointing inwards.
TEST(FrustumPlanes, PlanesOfAPerspectiveViewPointInwards)
{
    const Matrix4x4 projection = Camera::PerspectiveMatrix(90.0f, 1.0f, 1.0f, 100.0f);
    const FrustumPlanes planes = CalculateFrustumPlanes(projection);
    for (const Plane& plane : planes)
        EXPECT_NEAR(plane.normal.Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(planes[4].DistanceTo({0, 0, 1}), 0.0f, 1e-4f); // near
    EXPECT_NEAR(planes[5].DistanceTo({0, 0, 100}), 0.0f, 1e-3f); // far
    EXPECT_NEAR(planes[4].DistanceTo({0, 0, 11}), 10.0f, 1e-3f);

    struct Case {
        Vector3 centre;
        float radius;
        bool outside;
    };
    const Case cases[] = {
        {{0, 0, 50}, 1.0f, false}, // straight ahead
        {{0, 0, -5}, 1.0f, true}, // behind
        {{0, 0, -5}, 6.5f, false}, // behind but reaching past the near plane
        {{60, 0, 50}, 1.0f, true}, // right of the 45-degree edge
        {{52, 0, 50}, 3.0f, false}, // straddling it
        {{0, -70, 50}, 5.0f, true}, // below
        {{0, 0, 120}, 10.0f, true}, // beyond the far plane
    };
    for (const Case& c : cases)
        EXPECT_EQ(SphereOutside(planes, c.centre, c.radius), c.outside)
            << c.centre.x << ", " << c.centre.y << ", " << c.centre.z << " r " << c.radius;
}
