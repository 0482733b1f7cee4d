/*
 * Builds block meshes along straight and winding splines and compares vertices, triangles, samples
 * and texture coordinates with values worked out by hand or read from the spline. A test begins
 * with the fixture's 100 m straight and a generator holding one default channel, changes settings,
 * then rebuilds and reads the mesh. The generator refills one mesh object, so a reference taken
 * from an earlier build shows the newest one. Several checks index vertices by block, which relies
 * on blocks being written in order along the stretch with the unit block's vertices kept in their
 * own order.
 */
#include "engine/spline/SplineBlockGenerator.h"
#include "engine/spline/SplineMeshChecks.h"
#include "engine/spline/SplineShapes.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace Engine;
using SplineMeshChecks::InwardFaces;

namespace {

// Four vertices for each of the six faces: corners are not shared between faces, which is what
// gives the hard edges.
constexpr int UnitBlockVertices = 24;
// Two triangles for each of the six faces.
constexpr int UnitBlockTriangles = 12;

// Members are initialised in declaration order, so the world exists before the object and the
// object before its components. Moving a line above the one it reads from would break the set-up.
struct BlockScene : ::testing::Test {
    World world;
    Object* road = world.CreateObject("Road");
    Spline& spline = road->AddComponent<Spline>();
    SplineBlockGenerator& blocks = road->AddComponent<SplineBlockGenerator>();

    // Points at 0, 50 and 100 m along z make lengths easy to read: with ten blocks over the whole
    // stretch, each one is 10 m long.
    BlockScene()
    {
        spline.SetPoints(SplineShapes::Straight({0.0f, 50.0f, 100.0f}));
        blocks.SetSpline(&spline);
    }
    // Rebuilds explicitly, so the settings made just before the call are in the mesh. Copy
    // whatever has to survive the next call, because that call refills the same object.
    const Mesh& Built()
    {
        blocks.Rebuild();
        return *blocks.GetMesh();
    }
};

} // namespace

TEST_F(BlockScene, RoadBlockHasItsTopAndWidthWhereTheChannelSaysAndFacesOutward)
{
    // The expected top is offset.y plus half of scale.y, and the sides are offset.x plus and minus
    // half the width. The thin slab gives 0.1 + 0.4 / 2 = 0.3; the edge piece gives 9.5 - 0.5 = 9
    // and 9.5 + 0.5 = 10.
    struct Case {
        std::string name;
        Vector3 scale;
        Vector2 offset;
        float top, left, right;
    };
    // The mirrored row has a negative width, which swaps left and right. Without a matching change
    // of winding its faces would point inward, so it must give the same bounds as the first row
    // and still pass the facing checks.
    const std::vector<Case> cases = {
        {"20 m road", {20.0f, 1.0f, 1.0f}, {0.0f, 0.0f}, 0.5f, -10.0f, 10.0f},
        {"thin raised slab", {12.0f, 0.4f, 1.0f}, {0.0f, 0.1f}, 0.3f, -6.0f, 6.0f},
        {"edge piece with no depth scale", {1.0f, 1.0f, 0.0f}, {9.5f, -0.6f}, -0.1f, 9.0f, 10.0f},
        {"mirrored across", {-20.0f, 1.0f, 1.0f}, {0.0f, 0.0f}, 0.5f, -10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplineBlockChannel& channel = blocks.GetChannel(0);
        // Setting the minimums is enough: the random flags are off, so the maximums are not used.
        channel.minScale = c.scale;
        channel.minOffset = c.offset;
        channel.count = 10;
        const Mesh& mesh = Built();
        ASSERT_EQ(mesh.vertices.size(), 10u * UnitBlockVertices);
        EXPECT_EQ(mesh.TriangleCount(), 10u * UnitBlockTriangles);
        EXPECT_NEAR(mesh.bounds.Max().y, c.top, 1e-5f);
        EXPECT_NEAR(mesh.bounds.Min().x, c.left, 1e-4f);
        EXPECT_NEAR(mesh.bounds.Max().x, c.right, 1e-4f);
        EXPECT_NEAR(mesh.bounds.Min().z, 0.0f, 1e-4f);
        EXPECT_NEAR(mesh.bounds.Max().z, 100.0f, 1e-3f);
        EXPECT_EQ(InwardFaces(mesh), 0);
        EXPECT_GT(SplineMeshChecks::EnclosedVolume(mesh), 0.0);
        // The top faces face up.
        const auto& t = mesh.GetTriangles(0);
        int topFaces = 0;
        // A triangle counts as a top face when all three corners lie at the top height. Side faces
        // reach that height with two corners at most, so they are left out.
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            if (std::abs(mesh.vertices[t[i]].y - c.top) < 1e-5f && std::abs(mesh.vertices[t[i + 1]].y - c.top) < 1e-5f
                && std::abs(mesh.vertices[t[i + 2]].y - c.top) < 1e-5f) {
                ++topFaces;
                EXPECT_GT(SplineMeshChecks::FaceNormal(mesh, t, i).Normalized().y, 0.999f);
            }
        }
        // Ten blocks with two top triangles each.
        EXPECT_EQ(topFaces, 20);
    }
}

TEST_F(BlockScene, TopQuadIsSplitAlongTheLeftStartToRightEndDiagonal)
{
    blocks.GetChannel(0).minScale = Vector3{20.0f, 1.0f, 1.0f};
    blocks.GetChannel(0).count = 10;
    const Mesh& mesh = Built();
    // The edge both top triangles of the first block share.
    std::vector<std::set<std::uint32_t>> tops;
    const auto& t = mesh.GetTriangles(0);
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        // The first block covers z from 0 to 10, so the limit of 10.01 keeps its far corners. The
        // second block also starts at 10, but each of its top triangles has a corner at 20 and
        // drops out.
        const bool top = mesh.vertices[t[i]].y > 0.49f && mesh.vertices[t[i + 1]].y > 0.49f
            && mesh.vertices[t[i + 2]].y > 0.49f && mesh.vertices[t[i]].z < 10.01f && mesh.vertices[t[i + 1]].z < 10.01f
            && mesh.vertices[t[i + 2]].z < 10.01f;
        if (top)
            tops.push_back({t[i], t[i + 1], t[i + 2]});
    }
    ASSERT_EQ(tops.size(), 2u);
    // The comparison is by vertex index, not by position, so it relies on both triangles using the
    // same four top vertices. The sets are sorted, as set_intersection requires.
    std::vector<std::uint32_t> shared;
    std::set_intersection(tops[0].begin(), tops[0].end(), tops[1].begin(), tops[1].end(), std::back_inserter(shared));
    ASSERT_EQ(shared.size(), 2u);
    const Vector3 a = mesh.vertices[shared[0]], b = mesh.vertices[shared[1]];
    const Vector3 leftStart{-10.0f, 0.5f, 0.0f}, rightEnd{10.0f, 0.5f, 10.0f};
    // The shared vertices come out in index order, which says nothing about which end is which, so
    // both pairings are accepted.
    const bool matches = ((a - leftStart).Magnitude() < 1e-3f && (b - rightEnd).Magnitude() < 1e-3f)
        || ((b - leftStart).Magnitude() < 1e-3f && (a - rightEnd).Magnitude() < 1e-3f);
    EXPECT_TRUE(matches) << "shared edge (" << a.x << ", " << a.z << ") - (" << b.x << ", " << b.z << ")";
}

TEST_F(BlockScene, BlockCornersSitOnTheRoadOfAWindingBankedSpline)
{
    spline.SetPoints(SplineShapes::Winding(10));
    blocks.SetClipRange(0.1, 0.9);
    SplineBlockChannel& channel = blocks.GetChannel(0);
    channel.minScale = Vector3{16.0f, 0.4f, 1.0f};
    channel.minOffset = Vector2{0.0f, 0.1f};
    channel.count = 37;
    const Mesh& mesh = Built();
    for (int block = 0; block < channel.count; ++block) {
        // Block 2, for example, starts at vertex 48.
        const std::size_t base = static_cast<std::size_t>(block) * UnitBlockVertices;
        // The unit block lists its top first: left start, left end, right end, right start.
        const Vector3 leftStart = mesh.vertices[base], rightStart = mesh.vertices[base + 3];
        // Exactly where a reader of the clipped samples finds the road's top
        // edges: half the width out along right, lifted along up made
        // perpendicular to forward, plus the offset along up.
        const SplineSample r = blocks.SampleBetween(static_cast<double>(block) / channel.count);
        // Blending between two samples can leave up slightly tilted against forward, so the part
        // along forward is removed first. The 0.2 below is half the 0.4 m thickness, and the 8 is
        // half the 16 m width.
        const Vector3 lift = (r.up - r.forward * Vector3::Dot(r.forward, r.up)).Normalized();
        const Vector3 middle = r.position + lift * 0.2f + r.up * 0.1f;
        EXPECT_LT((leftStart - (middle - r.right * (8.0f * r.size))).Magnitude(), 1e-4f) << "block " << block;
        EXPECT_LT((rightStart - (middle + r.right * (8.0f * r.size))).Magnitude(), 1e-4f) << "block " << block;
        // And close to the exact spline: the samples are 2.5 m apart on bends
        // of about 15 m radius here, so the facets sag a few centimetres.
        const SplineSample s = spline.Evaluate(0.1 + 0.8 * block / channel.count);
        // An exact sample already has up perpendicular to forward, so half the thickness and the
        // offset add up to a single lift of 0.2 + 0.1 = 0.3.
        const Vector3 top = s.position + s.up * 0.3f;
        EXPECT_LT((leftStart - (top - s.right * (8.0f * s.size))).Magnitude(), 0.05f) << "block " << block;
        EXPECT_LT((rightStart - (top + s.right * (8.0f * s.size))).Magnitude(), 0.05f) << "block " << block;
    }
    EXPECT_EQ(InwardFaces(mesh), 0);
}

TEST_F(BlockScene, ClippedSamplesRunMonotonicallyOverTheClipRange)
{
    struct Case {
        double from, to;
        bool uniformGenerator;
    };
    // The 0.35 to 0.36 row is a very short window, which must still give a start and an end
    // sample. With points at 0, 10 and 100 m, halfway by point count is 10 m but halfway by length
    // is 50 m, so mixing up the two modes shows.
    const std::vector<Case> cases
        = {{0.0, 1.0, false}, {0.2, 0.7, false}, {0.35, 0.36, false}, {0.0, 1.0, true}, {0.1, 0.5, true}};
    // Unevenly spaced points: by parameter and by metre differ.
    spline.SetPoints(SplineShapes::Straight({0.0f, 10.0f, 100.0f}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to) + (c.uniformGenerator ? " by metre" : ""));
        blocks.SetUniformSample(c.uniformGenerator);
        blocks.SetClipRange(c.from, c.to);
        blocks.Rebuild();
        const auto& samples = blocks.ClippedSamples();
        // Stops the case here if it fails, since the code below reads samples[0] and samples[1].
        ASSERT_GE(samples.size(), 2u);
        EXPECT_DOUBLE_EQ(samples.front().percent, blocks.SplinePercent(c.from));
        EXPECT_DOUBLE_EQ(samples.back().percent, blocks.SplinePercent(c.to));
        for (std::size_t i = 1; i < samples.size(); ++i) {
            // Strictly greater, so a clip end that falls on an existing sample must not appear
            // twice.
            EXPECT_GT(samples[i].percent, samples[i - 1].percent);
            EXPECT_GT(samples[i].position.z, samples[i - 1].position.z);
        }
        if (c.uniformGenerator) {
            // By metre: the stretch is that share of the length, evenly spaced.
            EXPECT_NEAR(samples.front().position.z, 100.0 * c.from, 1e-3);
            EXPECT_NEAR(samples.back().position.z, 100.0 * c.to, 1e-3);
            const float step = samples[1].position.z - samples[0].position.z;
            for (std::size_t i = 1; i < samples.size(); ++i)
                EXPECT_NEAR(samples[i].position.z - samples[i - 1].position.z, step, 1e-3f);
        }
    }
}

TEST_F(BlockScene, ChannelsAreClippedCountedCopiedAndRemoved)
{
    SplineBlockChannel& first = blocks.GetChannel(0);
    first.clipTo = 0.5;
    first.count = 4;
    first.minScale = Vector3{20.0f, 1.0f, 1.0f};
    // Adding a channel can move the stored channels, so `first` is not used after this line, nor
    // `second` after AddChannel below. The copy also takes the clip end of 0.5 and the count of 4,
    // which is why both are set again.
    SplineBlockChannel& second = blocks.CopyChannel(0);
    EXPECT_EQ(second.name, blocks.GetChannel(0).name);
    EXPECT_EQ(second.minScale, (Vector3{20.0f, 1.0f, 1.0f}));
    second.clipFrom = 0.5;
    second.clipTo = 1.0;
    second.count = 6;
    second.materialSlot = 1;
    SplineBlockChannel& none = blocks.AddChannel("empty");
    none.count = 0;

    const Mesh& mesh = Built();
    ASSERT_EQ(blocks.ChannelCount(), 3);
    // 4 + 6 + 0 blocks: the channel with a count of zero adds no vertices.
    EXPECT_EQ(mesh.vertices.size(), 10u * UnitBlockVertices);
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    // Three indices per triangle: 4 x 12 x 3 = 144 here and 6 x 12 x 3 = 216 for the other slot.
    EXPECT_EQ(mesh.GetTriangles(0).size(), 4u * UnitBlockTriangles * 3);
    EXPECT_EQ(mesh.GetTriangles(1).size(), 6u * UnitBlockTriangles * 3);
    for (std::uint32_t index : mesh.GetTriangles(1))
        EXPECT_GE(mesh.vertices[index].z, 50.0f - 1e-3f);

    // Later channels move down by one: the copy with 6 blocks becomes channel 0 and the empty one
    // channel 1, so index 2 no longer exists.
    blocks.RemoveChannel(0);
    EXPECT_EQ(blocks.GetChannel(0).count, 6);
    EXPECT_THROW(blocks.GetChannel(2), std::out_of_range);
    EXPECT_THROW(blocks.RemoveChannel(-1), std::out_of_range);
}

TEST_F(BlockScene, TextureAlongTheStripRunsZeroToOneOverItsStretch)
{
    // As a drift-zone strip over 0.2..0.6 scales it.
    blocks.SetClipRange(0.2, 0.6);
    // The scale is 2.5 and the offset -0.5, so the start gives 0.2 x 2.5 - 0.5 = 0 and the end 0.6
    // x 2.5 - 0.5 = 1.
    blocks.SetUvScale(Vector2{1.0f, 1.0f / 0.4f});
    blocks.SetUvOffset(Vector2{0.0f, -0.2f / 0.4f});
    blocks.GetChannel(0).count = 9;
    const Mesh& mesh = Built();
    const auto [low, high] = std::minmax_element(
        mesh.uv.begin(), mesh.uv.end(), [](const Vector2& a, const Vector2& b) { return a.y < b.y; });
    EXPECT_NEAR(low->y, 0.0f, 1e-5f);
    EXPECT_NEAR(high->y, 1.0f, 1e-5f);
    EXPECT_EQ(mesh.uv2.size(), mesh.vertices.size());
}

TEST_F(BlockScene, UsesWideIndicesOnlyAboveTheNarrowLimit)
{
    struct Case {
        int blocks;
        IndexFormat format;
    };
    // 2730 unit blocks are 65,520 vertices; 2731 are 65,544.
    for (const Case c : {Case{2730, IndexFormat::UInt16}, Case{2731, IndexFormat::UInt32}}) {
        blocks.GetChannel(0).count = c.blocks;
        EXPECT_EQ(Built().GetIndexFormat(), c.format) << c.blocks;
    }
}

TEST_F(BlockScene, MeshIsInTheGeneratorsLocalSpaceAndBecomesItsObjectsMesh)
{
    Object* layer = world.CreateObject("Layer", road);
    layer->GetTransform().SetLocalPosition(Vector3{0.0f, 2.0f, 30.0f});
    MeshFilter& filter = layer->AddComponent<MeshFilter>();
    SplineBlockGenerator& local = layer->AddComponent<SplineBlockGenerator>();
    local.SetSpline(&spline);
    local.GetChannel(0).minScale = Vector3{20.0f, 1.0f, 1.0f};
    local.Rebuild();
    const Mesh& mesh = *local.GetMesh();
    // The layer sits 2 m above and 30 m along from the road, so in its own space the top is at 0.5
    // - 2 = -1.5 and the start at 0 - 30 = -30.
    EXPECT_NEAR(mesh.bounds.Max().y, -1.5f, 1e-5f);
    EXPECT_NEAR(mesh.bounds.Min().z, -30.0f, 1e-4f);
    EXPECT_EQ(filter.SharedMesh(), local.GetMesh());

    // A rebuild refills the same mesh object.
    const Mesh* before = local.GetMesh().get();
    local.Rebuild();
    EXPECT_EQ(local.GetMesh().get(), before);
}

TEST_F(BlockScene, RandomRangesDrawTheSameBlocksEveryBuild)
{
    SplineBlockChannel& channel = blocks.GetChannel(0);
    channel.count = 20;
    channel.randomScale = true;
    channel.minScale = Vector3{1.0f, 1.0f, 1.0f};
    channel.maxScale = Vector3{3.0f, 1.0f, 1.0f};
    // A copy, not a reference: the next build refills the same mesh, and a reference would be
    // compared with itself.
    const std::vector<Vector3> first = Built().vertices;
    EXPECT_EQ(Built().vertices, first);
    float narrowest = 1e9f, widest = 0.0f;
    for (int block = 0; block < channel.count; ++block) {
        const std::size_t base = static_cast<std::size_t>(block) * UnitBlockVertices;
        // Vertices 0 and 3 of a block are its left and right start corners. On this straight their
        // x difference is the drawn width, between 1 and 3 m.
        const float width = first[base + 3].x - first[base].x;
        narrowest = std::min(narrowest, width);
        widest = std::max(widest, width);
    }
    EXPECT_GE(narrowest, 1.0f);
    EXPECT_LE(widest, 3.0f);
    EXPECT_GT(widest - narrowest, 0.5f) << "the widths really vary";
}
