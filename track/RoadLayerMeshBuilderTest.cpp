// The road-hugging drift-zone strip: slices per road block, partial blocks,
// and the lift above the road's facets.
#include "track/RoadLayerMeshBuilder.h"

#include <gtest/gtest.h>

#include "engine/spline/SplineBlockGenerator.h"
#include "track/TrackPartBuilder.h"
#include "track/TrackPartRoadMesh.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

// Lays a part into the test world and measures the strip made over its surface. `space` is null
// until Road() has run, so a test has to call Road() before it asks for the transform.
class RoadLayerMeshBuilderTest : public Testing::TrackWorldTest {
protected:
    // A straight road of ten blocks 3.5 m long.
    const Engine::SplineBlockGenerator& Road()
    {
        auto part = parts.Parse("Test/Blocks",
            R"({ "kind": "race", "road": { "width": 20, "segments": [ { "straight": 35 } ],
                 "surface": { "blockLength": 3.5 } } })");
        Engine::Object* container = world.CreateObject("Track");
        Engine::Vector3 chain = Engine::Vector3::Zero();
        TrackPartBuilder builder(*container, 20.0f);
        builder.CreateFrom(*part).PlaceAt(chain).UpdateRoadWidth(true);
        space = container;
        return *builder.Part()->GetComponent<TrackPartRoadMesh>()->Surface();
    }

    // Counts the vertices made for from..to, given as fractions of the line. They go through
    // PercentAt because Add clips by spline parameter, and one builder takes all channels, so the
    // count is the total.
    std::size_t VerticesOver(double from, double to, float sliceLength)
    {
        // Must come first: it sets the `space` used for the builder below.
        const Engine::SplineBlockGenerator& surface = Road();
        const RoadLine line(surface);
        RoadLayerMeshBuilder builder(line, 20.0f, 0.03f, sliceLength, space->GetTransform());
        for (const RoadPieces& pieces : RoadPieces::Of(surface))
            builder.Add(pieces, line.PercentAt(from), line.PercentAt(to));
        return builder.VertexCount();
    }

    Engine::Object* space = nullptr;
};

TEST_F(RoadLayerMeshBuilderTest, EachBlockGetsSlicesOfAboutTheSliceLength)
{
    // A section starts every block and ends every slice: three vertices each.
    EXPECT_EQ(VerticesOver(0.0, 1.0, 1.0f), 10u * (1u + 4u) * 3u); // 3.5 m: four slices
    // Two sections per block, so 10 * 2 * 3 = 60 vertices.
    EXPECT_EQ(VerticesOver(0.0, 1.0, 5.0f), 10u * (1u + 1u) * 3u); // shorter than a slice: one
    // 0.05 of 35 m is 1.75 m, which 1 m slices cut in two: three sections, nine vertices.
    EXPECT_EQ(VerticesOver(0.0, 0.05, 1.0f), (1u + 2u) * 3u); // half a block: two slices
    EXPECT_EQ(VerticesOver(0.5, 0.5, 1.0f), 0u); // nothing covered
}

TEST_F(RoadLayerMeshBuilderTest, TheLayerLiesLiftedOnTheRoadAndFacesUp)
{
    const Engine::SplineBlockGenerator& surface = Road();
    const RoadLine line(surface);
    RoadLayerMeshBuilder builder(line, 20.0f, 0.03f, 1.0f, space->GetTransform());
    for (const RoadPieces& pieces : RoadPieces::Of(surface))
        builder.Add(pieces, 0.0, 1.0);
    Engine::Mesh mesh;
    builder.Fill(mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    // The road is straight and level, so one height at its middle serves for every vertex.
    const float top = line.At(0.5).Position.y;
    for (const Engine::Vector3& v : mesh.vertices)
        EXPECT_NEAR(v.y, top + 0.03f, 1e-3f);
    const std::vector<std::uint32_t>& triangles = mesh.GetTriangles(0);
    ASSERT_EQ(triangles.size() % 3, 0u);
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const Engine::Vector3 a = mesh.vertices[triangles[i]];
        const Engine::Vector3 b = mesh.vertices[triangles[i + 1]];
        const Engine::Vector3 c = mesh.vertices[triangles[i + 2]];
        // An upward y means the triangle is wound to face up. Zero is allowed because at a block's
        // ends the seam meets an edge, where a triangle can have no area.
        EXPECT_GE(Engine::Vector3::Cross(b - a, c - a).y, 0.0f);
    }
    // Each bound starts at the opposite end of the range, so the loop has to pull both out to the
    // values really present.
    float lowV = 1.0f;
    float highV = 0.0f;
    for (const Engine::Vector2& uv : mesh.uv) {
        lowV = std::min(lowV, uv.y);
        highV = std::max(highV, uv.y);
    }
    EXPECT_NEAR(lowV, 0.0f, 1e-4f);
    EXPECT_NEAR(highV, 1.0f, 1e-4f);
}

} // namespace
} // namespace CodeBase::Logic::Track
