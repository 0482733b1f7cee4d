/*
 * Builds tracks with one ramp from JSON settings, lets the world run a frame, and then checks the
 * collider and render meshes the ramp produced. The expected counts and vertex ranges are written
 * out as numbers, so they depend on the default settings and on the order in which the mesh parts
 * are added. Further cases feed in settings outside their limits and change the road's width after
 * the ramp exists.
 */
#include "track/JumpRamp.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/FeatureTesting.h"
#include "track/JumpRampMeshBuilder.h"
#include "track/TrackPartRoadMesh.h"
#include <algorithm>
#include <map>
#include <set>

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

// A straight 20 m road with a default ramp 10 m along it.
class JumpRampTest : public Testing::FeatureWorldTest {
protected:
    JumpRamp* BuildRamp(const std::string& ramp = "{\"distance\": 10}")
    {
        // The ramp's JSON is spliced into the straight part's settings, so a test names just the
        // values it changes.
        Define("Test/Ramp", Straight(60, "\"ramps\": [" + ramp + "]"));
        const TrackBuilder track = Build({"Test/Ramp"});
        world.RunFrames(1); // the ramp starts and rebuilds with the final width
        return PartsOf(track)[0]->GetComponentInChildren<JumpRamp>(true);
    }

    // Signed volume of triangles [first, last) of a sub-mesh, seen from `from`.
    static double VolumeOf(const Engine::Mesh& mesh, const std::vector<std::uint32_t>& t, const Vector3& from)
    {
        double volume = 0.0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vector3 a = mesh.vertices[t[i]] - from;
            const Vector3 b = mesh.vertices[t[i + 1]] - from;
            const Vector3 c = mesh.vertices[t[i + 2]] - from;
            // Each triangle spans a tetrahedron with the viewpoint, worth a sixth of the triple
            // product and positive when the face looks away from that point. Over a closed mesh
            // the outside parts cancel, leaving the enclosed volume.
            volume += Vector3::Dot(a, Vector3::Cross(b, c)) / 6.0;
        }
        return volume;
    }
};

TEST_F(JumpRampTest, TheDefaultRampHasItsKnownShapeAndCounts)
{
    JumpRamp* ramp = BuildRamp();
    ASSERT_NE(ramp, nullptr);
    const JumpRampShape shape = ramp->Shape();
    const std::vector<float> rows = shape.DeckRows();
    // 16 intervals of 0.7 m reach the lip at 11.2 m, and two of 0.4 m finish the 12 m: 18
    // intervals, 19 rows. Row 17 is therefore the middle of the lip.
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_NEAR(rows[1], 0.7f, 1e-5f);
    EXPECT_NEAR(rows[17], 11.6f, 1e-5f);
    EXPECT_NEAR(shape.HeightAt(12.0f), 2.0f, 1e-5f);
    // Halfway along, 2 m x 0.5 squared is 0.5 m.
    EXPECT_NEAR(shape.HeightAt(6.0f), 0.5f, 1e-4f) << "the default profile is t squared";

    const RampSection start = ramp->SectionAt(0.0f);
    EXPECT_NEAR((start.Right - start.Left).Magnitude(), 20.0f, 1e-3f);

    const Engine::Mesh& collider = *ramp->ColliderMesh();
    // The top and the two walls have two vertices in each of 19 rows, 3 x 38 = 114, and the back
    // adds 4. Their triangles are 3 x 36 + 2 = 110.
    EXPECT_EQ(collider.vertices.size(), 118u);
    EXPECT_EQ(collider.TriangleCount(), 110u);
    EXPECT_EQ(ramp->GetObject()->GetComponent<Engine::MeshCollider>()->SharedMesh(), ramp->ColliderMesh());

    const Engine::Mesh& mesh = *ramp->RenderMesh();
    EXPECT_EQ(mesh.vertices.size(), 1500u);
    ASSERT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.GetTriangles(0).size() / 3, 108u);
    const auto& deck = mesh.GetTriangles(0);
    // The set counts distinct indices: 114 is 3 x 2 x 19, matching three strips two vertices wide
    // over the 19 rows, whose 18 intervals give 3 x 2 x 18 = 108 triangles.
    EXPECT_EQ(std::set<std::uint32_t>(deck.begin(), deck.end()).size(), 114u);
    EXPECT_EQ(mesh.GetTriangles(1).size() / 3, 1046u);
    EXPECT_NEAR(ramp->DeckLength(), 12.218f, 2e-3f);

    // These read-outs work from the settings and the section function, so Build is not called
    // here.
    JumpRampMeshBuilder builder(shape, RampFrame(), RampMarkings(), [ramp](float d) { return ramp->SectionAt(d); });
    EXPECT_NEAR(builder.TrussStart(), 8.05f, 1e-4f);
    // Half of a 0.3 m beam, widened by the 10 degree slant to about 0.152 m; the long factor turns
    // degrees into radians.
    EXPECT_NEAR(builder.BackReach(), 0.15f / std::cos(10.0f * 0.017453292f), 1e-5f);
}

TEST_F(JumpRampTest, EveryFaceLooksOutward)
{
    JumpRamp* ramp = BuildRamp();
    const Engine::Mesh& collider = *ramp->ColliderMesh();
    const auto& t = collider.GetTriangles(0);
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const Vector3 a = collider.vertices[t[i]];
        const Vector3 n = Vector3::Cross(collider.vertices[t[i + 1]] - a, collider.vertices[t[i + 2]] - a);
        const std::uint32_t v = t[i];
        if (n.SqrMagnitude() < 1e-12f)
            continue; // the walls start at a point: the profile rises from the ground
        // The first index tells which part a triangle belongs to, because the parts follow each
        // other in the vertex list: top 0 to 37, left wall 38 to 75, right wall 76 to 113, back
        // from 114. Adding vertices in another order would need new bounds here.
        if (v < 38)
            EXPECT_GT(n.y, 0.0f) << "top " << i / 3;
        else if (v < 76)
            EXPECT_LT(n.x, 0.0f) << "left wall " << i / 3;
        else if (v < 114)
            EXPECT_GT(n.x, 0.0f) << "right wall " << i / 3;
        else
            EXPECT_GT(n.z, 0.0f) << "back";
    }

    const Engine::Mesh& mesh = *ramp->RenderMesh();
    for (std::uint32_t i = 0; i < mesh.GetTriangles(0).size(); i += 3)
        EXPECT_GT(mesh.normals[mesh.GetTriangles(0)[i]].y, 0.0f) << "the deck faces up";
    // The slab with its bars is closed but for its front, which lies in the
    // start plane: seen from the origin its volume is positive (inward faces
    // would make it negative); the double-sided nose panels cancel out.
    std::vector<std::uint32_t> all = mesh.GetAllTriangles();
    EXPECT_GT(VolumeOf(mesh, all, Vector3::Zero()), 0.0);

    // Each truss beam is a closed prism: 24 vertices and 12 triangles for a
    // two-ring beam; every one of them has a positive volume seen from its middle.
    const auto& frame = mesh.GetTriangles(1);
    // The truss comes last in the vertex list. Each side has rails of 64 and 72 vertices and eight
    // beams of 24, which is 328; two sides and the back frame's four beams make 656 + 96 = 752.
    const std::uint32_t trussFirst = 1500 - 752;
    std::map<std::uint32_t, std::vector<std::uint32_t>> beams; // first vertex of the beam -> triangles
    // Lower rail, then upper rail: by 8 R + 8 these are seven and eight rings.
    const std::uint32_t rails[2][2] = {{64, 72}, {64, 72}};
    std::vector<std::uint32_t> starts;
    std::uint32_t at = trussFirst;
    for (int side = 0; side < 2; ++side) {
        for (std::uint32_t size : rails[side]) {
            starts.push_back(at);
            at += size;
        }
        // Two posts and six diagonals, each a two-ring beam.
        for (int k = 0; k < 8; ++k) {
            starts.push_back(at);
            at += 24;
        }
    }
    // The back frame: two cross beams and the two arms of the brace.
    for (int k = 0; k < 4; ++k) {
        starts.push_back(at);
        at += 24;
    }
    ASSERT_EQ(at, 1500u);
    for (std::size_t i = 0; i < frame.size(); i += 3) {
        if (frame[i] < trussFirst)
            continue;
        // Finds the last start that is not above the index. With starts 748 and 812, vertex 818
        // belongs to the beam at 812. This needs the starts in ascending order.
        const auto beam = std::upper_bound(starts.begin(), starts.end(), frame[i]) - 1;
        for (int k = 0; k < 3; ++k)
            beams[*beam].push_back(frame[i + static_cast<std::size_t>(k)]);
    }
    ASSERT_EQ(beams.size(), starts.size());
    for (const auto& [first, triangles] : beams) {
        Vector3 middle = Vector3::Zero();
        // Shared vertices are counted more than once, which shifts the middle but not the result,
        // since a closed mesh has the same volume from any point.
        for (std::uint32_t v : triangles)
            middle = middle + mesh.vertices[v];
        middle = middle / static_cast<float>(triangles.size());
        EXPECT_GT(VolumeOf(mesh, triangles, middle), 0.0) << "beam from vertex " << first;
    }
}

TEST_F(JumpRampTest, PostsAddAPostUnderEveryHead)
{
    JumpRamp* ramp = BuildRamp(R"({"distance": 10, "frame": {"truss": "Posts"}})");
    // Six panels have seven heads, so each side gets seven posts instead of two. Ten more beams
    // add 10 x 24 vertices and 10 x 12 triangles to the default 1,500 and 1,154.
    EXPECT_EQ(ramp->RenderMesh()->vertices.size(), 1500u + 240u);
    EXPECT_EQ(ramp->RenderMesh()->TriangleCount(), 1154u + 120u);
}

TEST_F(JumpRampTest, TheBoostTriggerCoversTheRampsWidthAtItsStart)
{
    JumpRamp* ramp = BuildRamp(R"({"distance": 10, "span": [0.25, 0.75], "boost": false})");
    Engine::Object* boost
        = ramp->GetTransform().Find("Boost") ? &ramp->GetTransform().Find("Boost")->GetObject() : nullptr;
    ASSERT_NE(boost, nullptr);
    EXPECT_FALSE(boost->ActiveSelf()) << "without boost the trigger is off";
    EXPECT_EQ(boost->Tag(), "ramp_boost");
    const auto* trigger = boost->GetComponent<Engine::BoxCollider>();
    // Half of the 20 m road. The centre's height and depth are half the box's size, so the box
    // stands on the ground and begins at the start line.
    EXPECT_NEAR(trigger->Size().x, 10.0f, 1e-3f);
    EXPECT_NEAR(trigger->Size().y, 3.0f, 1e-6f);
    EXPECT_NEAR(trigger->Size().z, 1.5f, 1e-6f);
    EXPECT_NEAR(trigger->Center().x, 0.0f, 1e-3f);
    EXPECT_NEAR(trigger->Center().y, 1.5f, 1e-3f);
    EXPECT_NEAR(trigger->Center().z, 0.75f, 1e-3f);
}

// One faulty setting: the ramp's JSON, the text the log must contain, and the segment and section
// counts expected after loading.
struct BadRamp {
    const char* json;
    const char* logged;
    int segments;
    int sections;
};

class JumpRampLimitsTest : public JumpRampTest, public ::testing::WithParamInterface<BadRamp> { };

TEST_P(JumpRampLimitsTest, OutOfRangeNumbersAreHeldAtLoadSoNoColliderGetsNaN)
{
    Engine::LogCapture log;
    JumpRamp* ramp = BuildRamp(GetParam().json);
    ASSERT_NE(ramp, nullptr);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << log.Text();
    EXPECT_EQ(ramp->Settings().Segments, GetParam().segments);
    EXPECT_EQ(ramp->Settings().Frame.Sections, GetParam().sections);
    EXPECT_LE(ramp->Settings().Span.x, ramp->Settings().Span.y);
    for (const Vector3& v : ramp->ColliderMesh()->vertices)
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    for (const Vector3& v : ramp->RenderMesh()->vertices)
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    // Even a ramp given zero length and negative height must still end up with something to drive
    // on.
    EXPECT_GT(ramp->ColliderMesh()->TriangleCount(), 0u);
}

// Counts outside their range end at the nearer limit, such as 500 segments at 64. Cases that leave
// a count alone expect its default, 16 segments or 6 sections.
INSTANTIATE_TEST_SUITE_P(Ramps, JumpRampLimitsTest,
    ::testing::Values(BadRamp{R"({"distance": 10, "segments": 0})", "segments 0 is outside 4..64", 4, 6},
        BadRamp{R"({"distance": 10, "segments": 500})", "segments 500 is outside 4..64", 64, 6},
        BadRamp{R"({"distance": 10, "frame": {"sections": 0}})", "frame.sections 0 is outside 1..24", 16, 1},
        BadRamp{R"({"distance": 10, "frame": {"sections": 99}})", "frame.sections 99 is outside 1..24", 16, 24},
        BadRamp{R"({"distance": 10, "span": [0.8, 0.2]})", "span runs right to left", 16, 6},
        BadRamp{R"({"distance": 10, "length": 0, "height": -3})", "length 0.000000 is outside", 16, 6}));

TEST_F(JumpRampTest, RebuildingTheRoadAfterAWidthChangeRebuildsTheRamp)
{
    JumpRamp* ramp = BuildRamp();
    auto* roadMesh = ramp->GetComponentInParent<TrackPartRoadMesh>();
    ASSERT_NE(roadMesh, nullptr);
    // Nothing here calls the ramp itself: the new width has to reach it through the road's
    // rebuild.
    roadMesh->UpdateWidth(12.0f);
    roadMesh->Surface()->GetSpline()->Rebuild();
    const RampSection start = ramp->SectionAt(0.0f);
    EXPECT_NEAR((start.Right - start.Left).Magnitude(), 12.0f, 1e-3f);
    // Vertex 1 is the right corner of the top's first row, half of the 12 m width from the centre
    // line.
    const Vector3 corner = ramp->ColliderMesh()->vertices[1];
    EXPECT_NEAR(corner.x, 6.0f, 1e-3f);
}

} // namespace
} // namespace CodeBase::Logic::Track
