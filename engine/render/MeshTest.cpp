/*
 * Tests Mesh without a GPU: which index lists are accepted, how sub-meshes grow and join, when the
 * version moves, and what the computed normals and bounds are. Most tests start from a small
 * triangle in the ground plane that has vertices but no indices, so each sets the triangles it
 * needs. Expected values are small enough to work out by hand, except in the signed-zero test,
 * which computes them with the C library.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

#include <cmath>
#include <functional>
#include <vector>

using namespace Engine;

namespace {

// Ordered so that 0, 1, 2 faces up (+Y). The three vertices must be there before a test can set
// indices, or SetTriangles would refuse them.
Mesh Triangle()
{
    Mesh mesh("Triangle");
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    return mesh;
}

TEST(Mesh, SetTrianglesRejectsIndexListsThatCannotBeDrawn)
{
    struct Case {
        const char* name;
        std::size_t vertexCount;
        IndexFormat format;
        std::vector<std::uint32_t> indices;
        bool accepted;
    };
    // The rows sit on either side of each limit. With 65,536 vertices, index 65535 is in range and
    // would itself fit 16 bits, so that row is refused for its vertex count alone. With 65,535
    // vertices the last index is 65534 and the list passes.
    const Case cases[] = {
        {"whole triangles", 3, IndexFormat::UInt16, {0, 1, 2}, true},
        {"a partial triangle", 3, IndexFormat::UInt16, {0, 1}, false},
        {"an index past the vertices", 3, IndexFormat::UInt16, {0, 1, 3}, false},
        {"too many vertices for 16 bits", 65536, IndexFormat::UInt16, {0, 1, 65535}, false},
        {"the same with 32 bits", 65536, IndexFormat::UInt32, {0, 1, 65535}, true},
        {"65535 vertices fit 16 bits", 65535, IndexFormat::UInt16, {0, 1, 65534}, true},
    };
    for (const Case& c : cases) {
        // A new mesh per row means it has no sub-meshes, which is what lets the refused rows
        // expect a count of 0.
        Mesh mesh;
        mesh.vertices.resize(c.vertexCount);
        mesh.SetIndexFormat(c.format);
        if (c.accepted) {
            EXPECT_NO_THROW(mesh.SetTriangles(c.indices)) << c.name;
            EXPECT_EQ(mesh.GetTriangles(0), c.indices) << c.name;
        } else {
            EXPECT_THROW(mesh.SetTriangles(c.indices), std::invalid_argument) << c.name;
            EXPECT_EQ(mesh.SubMeshCount(), 0) << c.name << ": a refused list must leave the mesh as it was";
        }
    }
    EXPECT_EQ(Mesh::FormatFor(65535), IndexFormat::UInt16);
    EXPECT_EQ(Mesh::FormatFor(65536), IndexFormat::UInt32);
}

TEST(Mesh, SubMeshesHoldTheirOwnIndices)
{
    Mesh mesh = Triangle();
    mesh.SetTriangles({0, 1, 2}, 1); // grows to two sub-meshes; 0 stays empty
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    mesh.SetTriangles({2, 1, 0}, 0);
    // Order follows the sub-mesh number, not the order of the calls: sub-mesh 0 was filled last
    // but comes first.
    EXPECT_EQ(mesh.GetAllTriangles(), (std::vector<std::uint32_t>{2, 1, 0, 0, 1, 2}));
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_THROW(mesh.GetTriangles(2), std::out_of_range);
    // Shrinking to one drops sub-mesh 1 with its triangle, leaving the one in sub-mesh 0.
    mesh.SetSubMeshCount(1);
    EXPECT_EQ(mesh.TriangleCount(), 1u);
}

// Caches (GPU buffers, collider shapes) refresh when the version moves, so
// every change must move it.
TEST(Mesh, EveryChangeBumpsTheVersion)
{
    // One row per operation, applied to its own new triangle. The single normal, colour or UV does
    // not match the three vertices, which is fine here because those setters do not check lengths
    // and just the version is examined.
    const std::pair<const char*, std::function<void(Mesh&)>> changes[] = {
        {"SetVertices",
            [](Mesh& m) {
                m.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
            }},
        {"SetNormals",
            [](Mesh& m) {
                m.SetNormals({{0, 1, 0}});
            }},
        {"SetColors", [](Mesh& m) { m.SetColors({Color::Red()}); }},
        {"SetUVs 0",
            [](Mesh& m) {
                m.SetUVs(0, {{0, 0}});
            }},
        {"SetUVs 1",
            [](Mesh& m) {
                m.SetUVs(1, {{0, 0}});
            }},
        {"SetTriangles",
            [](Mesh& m) {
                m.SetTriangles({0, 1, 2});
            }},
        {"SetSubMeshCount", [](Mesh& m) { m.SetSubMeshCount(3); }},
        {"SetIndexFormat", [](Mesh& m) { m.SetIndexFormat(IndexFormat::UInt32); }},
        {"RecalculateNormals", [](Mesh& m) { m.RecalculateNormals(); }},
        {"RecalculateBounds", [](Mesh& m) { m.RecalculateBounds(); }},
        {"Clear", [](Mesh& m) { m.Clear(); }},
        {"MarkModified", [](Mesh& m) { m.MarkModified(); }},
    };
    for (const auto& [name, change] : changes) {
        Mesh mesh = Triangle();
        const auto before = mesh.Version();
        change(mesh);
        // Asks for an increase, not for exactly one step, so an operation may bump the counter
        // more than once.
        EXPECT_GT(mesh.Version(), before) << name;
    }
    EXPECT_THROW(Triangle().SetUVs(2, {}), std::out_of_range);
}

TEST(Mesh, RecalculatedNormalsFollowTheWindingRule)
{
    // (q - p) x (r - p) for p=(0,0,0), q=(0,0,1), r=(1,0,0) points up (+Y).
    Mesh mesh = Triangle();
    // Worked through Cross with (0, 0, 1) and (1, 0, 0): y is 1 * 1 - 0 * 0 = 1 and the other
    // components are 0, giving (0, 1, 0).
    mesh.SetTriangles({0, 1, 2});
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals)
        EXPECT_EQ(n, Vector3(0, 1, 0));

    // Reversed winding faces down; an unused vertex gets up rather than NaN.
    mesh.vertices.push_back({5, 5, 5});
    // Swapping the last two indices swaps the cross product's operands and so its sign. Vertex 3,
    // just added, appears in no triangle.
    mesh.SetTriangles({0, 2, 1});
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.normals[0], Vector3(0, -1, 0));
    EXPECT_EQ(mesh.normals[3], Vector3(0, 1, 0));
}

TEST(Mesh, BoundsTieAndNotANumberRulesAreThoseOfTheCLibrary)
{
    // Signed zeros and a NaN in the vertices: the bounds come out bit for bit
    // as std::fmin and std::fmax give them, whatever the loop inside does.
    const float nan = std::nanf("");
    // Each axis has at least one real number, so no NaN survives into the result; the equality
    // checks below would fail on one, since NaN equals nothing.
    const std::vector<Vector3> vertices{{0.0f, -0.0f, nan}, {-0.0f, 0.0f, 1.0f}, {nan, 2.0f, -0.0f}, {0.0f, -0.0f, 0.0f}};
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3{std::fmin(lo.x, v.x), std::fmin(lo.y, v.y), std::fmin(lo.z, v.z)};
        hi = Vector3{std::fmax(hi.x, v.x), std::fmax(hi.y, v.y), std::fmax(hi.z, v.z)};
    }
    Mesh mesh("Zeros");
    mesh.vertices = vertices;
    mesh.RecalculateBounds();
    const Vector3 center = (lo + hi) * 0.5f, extents = (hi - lo) * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // The sign is compared separately because -0.0 == 0.0 is true, so plain equality would
        // miss a zero of the wrong sign.
        EXPECT_EQ(std::signbit(mesh.bounds.center[axis]), std::signbit(center[axis])) << axis;
        EXPECT_EQ(mesh.bounds.center[axis], center[axis]) << axis;
        EXPECT_EQ(std::signbit(mesh.bounds.extents[axis]), std::signbit(extents[axis])) << axis;
        EXPECT_EQ(mesh.bounds.extents[axis], extents[axis]) << axis;
    }
}

TEST(Mesh, BoundsFitTheVerticesAndClearEmptiesEverything)
{
    Mesh mesh = Triangle();
    // Added before SetTriangles, whose list uses index 3. It also stretches the box on two axes: x
    // now runs from -2 to 1 and y from 0 to 3, so the centre is (-0.5, 1.5, 0.5) and the extents
    // are (1.5, 1.5, 0.5).
    mesh.vertices.push_back({-2, 3, 0.5f});
    mesh.SetTriangles({0, 1, 2, 1, 2, 3});
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds.Min(), Vector3(-2, 0, 0));
    EXPECT_EQ(mesh.bounds.Max(), Vector3(1, 3, 1));

    mesh.SetIndexFormat(IndexFormat::UInt32);
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_EQ(mesh.SubMeshCount(), 0);
    EXPECT_EQ(mesh.bounds.Size(), Vector3::Zero());
    EXPECT_EQ(mesh.name, "Triangle");
    EXPECT_EQ(mesh.GetIndexFormat(), IndexFormat::UInt32) << "the declared format survives Clear";
}

} // namespace
