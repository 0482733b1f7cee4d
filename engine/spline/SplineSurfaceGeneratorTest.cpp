/*
 * Builds surfaces from small outlines and checks them by measurement rather than by vertex: the
 * area seen from above, or the volume enclosed, must match the outline's own area. That area is
 * taken from the same clipped samples the mesh is built from, so the way the curve runs between
 * corners doesn't disturb the comparison. A second test feeds outlines that enclose nothing and
 * expects no triangles.
 */
#include "engine/spline/SplineSurfaceGenerator.h"
#include "engine/spline/SplineMeshChecks.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {

// Area the clipped outline encloses, seen from above.
double OutlineArea(const std::vector<SplineSample>& samples)
{
    // Sums twice the signed area over z and x; the absolute value at the end makes either
    // direction round the outline count alike.
    double area = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Vector3& a = samples[i].position;
        // The remainder joins the last sample back to the first.
        const Vector3& b = samples[(i + 1) % samples.size()].position;
        area += static_cast<double>(a.z) * b.x - static_cast<double>(b.z) * a.x;
    }
    return std::abs(area) * 0.5;
}

// The points carry no tangent, so the curve takes its directions from neighbouring corners and
// need not run straight between them.
std::vector<SplinePoint> Outline(std::vector<Vector3> corners)
{
    std::vector<SplinePoint> points;
    for (const Vector3& c : corners)
        points.emplace_back(c);
    return points;
}

} // namespace

TEST(SplineSurfaceGeneratorTest, FillsConvexAndConcaveOutlinesExactlyOnceFacingUp)
{
    struct Case {
        std::string name;
        std::vector<Vector3> corners;
        float depth;
    };
    const std::vector<Case> cases = {
        {"square, counter-clockwise from above", {{0, 0, 0}, {0, 0, 40}, {40, 0, 40}, {40, 0, 0}}, 0.0f},
        {"square, the other way round", {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}}, 0.0f},
        {"L-shaped plaza", {{0, 0, 0}, {0, 0, 60}, {20, 0, 60}, {20, 0, 20}, {60, 0, 20}, {60, 0, 0}}, 0.0f},
        {"star", {{0, 0, 30}, {8, 0, 8}, {30, 0, 0}, {8, 0, -8}, {0, 0, -30}, {-8, 0, -8}, {-30, 0, 0}, {-8, 0, 8}},
            0.0f},
        {"L-shaped slab", {{0, 0, 0}, {0, 0, 60}, {20, 0, 60}, {20, 0, 20}, {60, 0, 20}, {60, 0, 0}}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Object* ground = world.CreateObject("Ground");
        Spline& shape = ground->AddComponent<Spline>();
        shape.SetPoints(Outline(c.corners));
        shape.SetClosed(true);
        auto& surface = ground->AddComponent<SplineSurfaceGenerator>();
        surface.SetSpline(&shape);
        // Depth and lift are set before Rebuild, which is the call that builds the mesh with them.
        surface.SetDepth(c.depth);
        surface.SetLift(0.5f);
        surface.Rebuild();
        const Mesh& mesh = *surface.GetMesh();
        const double area = OutlineArea(surface.ClippedSamples());
        // The tolerances below are fractions of this area, so an empty outline must not get that
        // far.
        ASSERT_GT(area, 100.0);
        EXPECT_EQ(SplineMeshChecks::InwardFaces(mesh), 0);
        if (c.depth == 0.0f) {
            // Facing up and covering the outline once: no overlaps, no holes.
            EXPECT_NEAR(SplineMeshChecks::UpwardArea(mesh), area, area * 1e-4);
            // The corners lie at y 0, so the lift alone sets the height of the face.
            EXPECT_NEAR(mesh.bounds.Max().y, 0.5f, 1e-5f);
        } else {
            // With straight sides the L would cover 60 x 20 + 40 x 20 = 2000 square metres, and
            // 4000 cubic metres at depth 2.
            EXPECT_NEAR(SplineMeshChecks::EnclosedVolume(mesh), area * c.depth, area * c.depth * 1e-3)
                << "a closed slab with every face outward";
            // The slab hangs down from the lifted face: 0.5 - 2 = -1.5.
            EXPECT_NEAR(mesh.bounds.Min().y, 0.5f - c.depth, 1e-5f);
        }
    }
}

TEST(SplineSurfaceGeneratorTest, OutlineThatEnclosesNothingFillsNothing)
{
    struct Case {
        std::string name;
        std::vector<Vector3> corners;
        bool closed;
    };
    // The two lines may give plenty of distinct samples, but all on one line, so it is the area
    // check that turns them away.
    const std::vector<Case> cases = {
        {"single point", {{0, 0, 0}}, true},
        {"open line", {{0, 0, 0}, {0, 0, 10}}, false},
        {"closed back and forth", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before Rebuild, which is when the warning is logged.
        LogCapture log;
        World world;
        Object* ground = world.CreateObject("Ground");
        Spline& shape = ground->AddComponent<Spline>();
        shape.SetPoints(Outline(c.corners));
        shape.SetClosed(c.closed);
        auto& surface = ground->AddComponent<SplineSurfaceGenerator>();
        surface.SetSpline(&shape);
        surface.Rebuild();
        // A mesh is expected even when nothing was filled: it is there but has no triangles.
        EXPECT_EQ(surface.GetMesh()->TriangleCount(), 0u);
        // The single point passes with or without the warning; the other cases must log it.
        EXPECT_TRUE(log.Contains("nothing to fill") || c.corners.size() == 1) << log.Text();
    }
}
