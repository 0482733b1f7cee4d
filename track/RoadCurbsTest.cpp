/*
 * Checks how curbs are laid along a road, from single values up to whole tracks. The first tests
 * feed plain numbers to the path, shape, turn and stripe types; the later ones define parts as
 * JSON, build a track and read the curb meshes back. There a centre line becomes rings on either
 * side, neighbouring rings bound a coloured slice, and the last colour of a side is handed on as a
 * CurbJoin. Some tests repeat that work by hand with CurbPath and CurbMeshBuilder, to get the
 * counts and colours the built mesh must show.
 */
#include "track/RoadCurbs.h"

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"
#include "track/CurbMeshBuilder.h"
#include "track/FeatureTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Color;

// The track tests compare these with curbs authored as an empty object, so they have to match the
// colours such curbs get by default.
const Color Light{0.86f, 0.86f, 0.84f, 1.0f};
const Color Dark{0.38f, 0.39f, 0.42f, 1.0f};
const Color Red{0.76f, 0.34f, 0.32f, 1.0f};

::testing::AssertionResult IsColor(const std::optional<Color>& actual, const Color& expected)
{
    // Compares through CurbStripes::Same, the stripes' own idea of equal colours, and keeps a
    // missing colour apart from a wrong one in the failure text.
    if (actual && CurbStripes::Same(*actual, expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour " << (actual ? "differs" : "is none");
}

// --- stripes and rings ----------------------------------------------------------------------

struct CutCase {
    float curbLength;
    int stripes;
    float stripeLength;
};

// The wished stripe length is 2.5 m, and the count is the curb length over it, rounded. 3.75 m
// gives 1.5 and so 2 stripes of 1.875 m; 6.25 m gives 2.5, which also goes to 2, stretched to
// 3.125 m. 1.2 m would round to 0 but still gets one stripe.
TEST(CurbPath, StripesAreStretchedToAWholeNumberRoundingHalfToEven)
{
    // A road without samples will do here, as the cuts follow from the curb length and the wished
    // stripe length alone.
    const RoadLine empty(std::vector<Engine::SplineSample>{}, 0.0f, 0.0f);
    const CurbPath path(empty, 20.0f, CurbShape(), 2.5f);
    for (const CutCase& c :
        {CutCase{1.2f, 1, 1.2f}, CutCase{3.75f, 2, 1.875f}, CutCase{6.25f, 2, 3.125f}, CutCase{8.9f, 4, 2.225f}}) {
        const std::vector<float> cuts = path.StripeCuts(c.curbLength);
        // Cuts lie between stripes, so there is one fewer than stripes, and a curb of a single
        // stripe has none.
        ASSERT_EQ(static_cast<int>(cuts.size()), c.stripes - 1) << c.curbLength;
        for (std::size_t k = 0; k < cuts.size(); ++k)
            EXPECT_NEAR(cuts[k], c.stripeLength * static_cast<float>(k + 1), 1e-4f) << c.curbLength;
    }
}

TEST(CurbPath, InnerRingsGrowWithTheMissUpToEight)
{
    // The sign of the miss does not matter, a miss of 0.019 is still let pass without rings, and
    // 3.0 gets no more rings than 0.5.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.019f, 0}, {0.05f, 2}, {-0.05f, 2}, {0.5f, 8}, {3.0f, 8}};
    for (const auto& [lift, rings] : cases)
        EXPECT_EQ(CurbPath::SubRingsFor(lift), rings) << lift;
}

TEST(CurbShape, ProfileAndABevelWiderThanTheCurb)
{
    const CurbShape shape(1.2f, 0.08f, 0.3f, 1.0f, 0.02f);
    const auto p = shape.Profile();
    // Across the road, x is measured from the road's edge with the curb reaching to the negative
    // side: the outer edge is 0.02 - 1.2 = -1.18, and the bevel of 0.3 puts the foot at -1.48 and
    // the top corner at -0.88.
    EXPECT_NEAR(p[0].x, 0.02f - 1.2f - 0.3f, 1e-6f);
    EXPECT_NEAR(p[1].x, 0.02f - 1.2f + 0.3f, 1e-6f);
    EXPECT_FLOAT_EQ(p[2].y, 0.08f);
    EXPECT_FLOAT_EQ(p[3].y, -1.0f);
    EXPECT_NEAR(shape.Middle(), 0.02f - 0.6f, 1e-6f);
    // A bevel of 2.0 on a curb 1.0 wide is cut down to the width.
    EXPECT_FLOAT_EQ(CurbShape(1.0f, 0.1f, 2.0f, 1.0f, 0.0f).Bevel, 1.0f);
}

// --- turns ---------------------------------------------------------------------------------------

TEST(CurbTurns, BendsWidenByTheMarginAndReachHalfAMetrePastTheirSamples)
{
    std::vector<bool> bends(50, false);
    for (int i = 20; i <= 30; ++i)
        bends[static_cast<std::size_t>(i)] = true;
    // A margin of 2 widens samples 20..30 to 18..32, and the half metre at either end makes that
    // 17.5..32.5.
    const auto ranges = CurbTurns::RangesOf(CurbTurns::Widen(bends, 2));
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_FLOAT_EQ(ranges[0].From(), 17.5f);
    EXPECT_FLOAT_EQ(ranges[0].To(), 32.5f);

    std::vector<bool> atStart(10, false);
    atStart[0] = atStart[1] = true;
    // Half a metre before sample 0 would be -0.5, so the range is held at the start of the road.
    EXPECT_FLOAT_EQ(CurbTurns::RangesOf(atStart).front().From(), 0.0f);
}

TEST(CurbTurns, MarkedZonesMergeAndEmptyOnesDrop)
{
    // Zones may come in any order. 15..25 and 10..20 overlap, 25..30 merely touches them, and the
    // three become 10..30; 5..5 has no length and leaves nothing behind.
    const CurbTurns turns = CurbTurns::Marked({{15, 25}, {10, 20}, {5, 5}, {25, 30}});
    ASSERT_EQ(turns.Ranges().size(), 1u);
    EXPECT_EQ(turns.Ranges()[0], RoadSegment(10, 30));
    EXPECT_TRUE(turns.IsTurn(10.0f));
    // A zone includes its start but not its end.
    EXPECT_FALSE(turns.IsTurn(30.0f));
    EXPECT_FALSE(turns.IsTurn(5.0f));
}

// --- colours -------------------------------------------------------------------------------------

TEST(CurbStripes, ColourFollowsTheLastStripeSoRedAndDarkNeverTouch)
{
    // A straight alternates Light and Dark, a turn Red and Light. Light belongs to both pairs,
    // which is why it can stand between a Dark and a Red stripe wherever a straight meets a turn.
    const CurbStripes stripes(Light, Dark, Red, Light);
    struct Case {
        std::optional<Color> last;
        bool turn;
        Color expected;
    };
    const Case cases[] = {
        {std::nullopt, false, Light}, // a straight starts light
        {std::nullopt, true, Red}, // a turn starts red
        {Light, false, Dark},
        {Dark, false, Light},
        {Dark, true, Light}, // entering a turn after dark
        {Light, true, Red}, // entering a turn after light
        {Red, false, Light}, // leaving after red
        {Red, true, Light},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(IsColor(stripes.ColorAfter(c.last, c.turn), c.expected));
}

// Traced from an incoming Red: stripe 0 is straight and turns Light, stripe 1 goes Dark, stripe 2
// starts the turn at 20 m and must be Light after Dark, and stripe 3 can then be Red.
TEST(CurbStripes, AStraightRunsIntoATurnAfterTheLastPartsRedStripe)
{
    const CurbStripes stripes(Light, Dark, Red, Light);
    const RoadTop flat(Engine::Vector3(-10, 0, 0), Engine::Vector3(10, 0, 0), Engine::Vector3(-10, 0, 40),
        Engine::Vector3(10, 0, 40));
    std::vector<CurbRing> rings;
    for (int k = 0; k <= 4; ++k) {
        const float d = 10.0f * static_cast<float>(k);
        // The ring at 40 m only closes the last slice, so it keeps stripe 3 instead of opening a
        // fifth stripe. Five rings therefore give four colours.
        rings.emplace_back(Engine::Vector3(0, 0, d), Engine::Vector3(0, 0, 1), Engine::Vector3(1, 0, 0),
            Engine::Vector3(0, 1, 0), 10.0f, d, d, std::min(k, 3), flat);
    }
    const auto colors = stripes.ColorsAlong(rings, CurbTurns::Marked({{20.0f, 50.0f}}), Red);
    ASSERT_EQ(colors.size(), 4u);
    const Color expected[] = {Light, Dark, Light, Red};
    for (std::size_t i = 0; i < colors.size(); ++i)
        EXPECT_TRUE(IsColor(colors[i], expected[i])) << i;
}

// --- the mesh on real parts -------------------------------------------------------------------------

class RoadCurbsTest : public Testing::FeatureWorldTest {
protected:
    static RoadCurbs* CurbsOf(Engine::Object* part) { return part->GetComponentInChildren<RoadCurbs>(); }
};

TEST_F(RoadCurbsTest, AStraightCurbIsOneClosedPiecePerSideWithAlternatingStripes)
{
    Define("Test/Straight", Straight(40, R"("curbs": [{}])", 10));
    const TrackBuilder track = Build({"Test/Straight"});
    RoadCurbs* curbs = CurbsOf(PartsOf(track)[0]);
    ASSERT_NE(curbs, nullptr);

    // 11 joints, 15 cut rings (16 stripes of 2.5 m): 26 rings per side.
    const std::optional<RoadLine> line = curbs->CenterLine();
    ASSERT_TRUE(line);
    const CurbPath path(*line, 20.0f, curbs->Shape(), 2.5f);
    // The rings are worked out apart from the mesh, with the width and stripe length the curbs
    // were built with, so the vertex counts below can be traced back to them.
    const auto rings = path.RingsAlong(RoadPieces::Of(*curbs->Surface()).front(), RoadCurbs::LeftSide);
    ASSERT_EQ(rings.size(), 26u);
    // Stripes count from 0, so the last of 16 is 15.
    EXPECT_EQ(rings.back().Stripe(), 15);
    EXPECT_NEAR(rings.back().CurbDistance(), 40.0f, 1e-2f);
    EXPECT_NEAR(rings.front().Outward().x, -1.0f, 1e-5f) << "the left side mirrors outward";
    EXPECT_NEAR(rings.front().HalfWidth(), 10.0f, 1e-4f);

    const Engine::MeshPtr mesh = curbs->CurbMesh();
    // 26 rings bound 25 slices. Per side that is 12 vertices and 6 triangles a slice, plus 8
    // vertices and 4 triangles for the two ends: 616 vertices and 308 triangles in all, few enough
    // for 16-bit indices.
    EXPECT_EQ(mesh->vertices.size(), 2u * (12u * 25u + 8u));
    EXPECT_EQ(mesh->TriangleCount(), 2u * (6u * 25u + 4u));
    EXPECT_EQ(mesh->GetIndexFormat(), Engine::IndexFormat::UInt16);
    EXPECT_EQ(curbs->GetObject()->GetComponent<Engine::MeshFilter>()->SharedMesh(), mesh);
    // Slices come in order: 12 vertices per slice; stripe 0 light, stripe 1 dark.
    EXPECT_TRUE(IsColor(mesh->colors[0], Light));
    EXPECT_TRUE(IsColor(mesh->colors[12 * 2], Dark)) << "the third slice starts stripe 1";
    // Every triangle faces where its normals point.
    const auto& t = mesh->GetTriangles(0);
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const auto& a = mesh->vertices[t[i]];
        // The winding is judged by the cross product of two edges. The sum of the corner normals
        // need not be of unit length, as only the sign of the dot product counts; zero is let
        // through for triangles without area.
        const auto face = Engine::Vector3::Cross(mesh->vertices[t[i + 1]] - a, mesh->vertices[t[i + 2]] - a);
        const auto normals = mesh->normals[t[i]] + mesh->normals[t[i + 1]] + mesh->normals[t[i + 2]];
        EXPECT_GE(Engine::Vector3::Dot(face, normals), 0.0f) << i / 3;
    }
}

TEST_F(RoadCurbsTest, StripesRunOnAcrossPartsPerSideAndAPartWithoutCurbsBreaksTheChain)
{
    // 37.5 m: 15 stripes, light ... light; the next part goes on with dark.
    Define("Test/Odd", Straight(37.5f, R"("curbs": [{}])"));
    Define("Test/Bare", Straight(20));
    // An odd number of stripes ends on the colour it began with, so a part that failed to take
    // over the join would start Light again and be noticed. With an even number both cases would
    // look alike.
    const TrackBuilder track = Build({"Test/Odd", "Test/Odd", "Test/Bare", "Test/Odd"});
    const auto parts = PartsOf(track);
    const auto firstColor = [](RoadCurbs* curbs) { return std::optional<Color>(curbs->CurbMesh()->colors.front()); };
    EXPECT_TRUE(IsColor(firstColor(CurbsOf(parts[0])), Light));
    EXPECT_TRUE(IsColor(firstColor(CurbsOf(parts[1])), Dark)) << "follows the previous part's last stripe";
    EXPECT_TRUE(IsColor(firstColor(CurbsOf(parts[3])), Light)) << "starts afresh after the bare part";

    // The join handed on holds each side's last stripe.
    const CurbJoin join = CurbsOf(parts[0])->Build(20.0f);
    EXPECT_TRUE(IsColor(join.Left, Light));
    EXPECT_TRUE(IsColor(join.Right, Light));
    // Different colours are passed in for the two sides, which shows that each side follows its
    // own chain and that left and right are not mixed up.
    const CurbJoin next = CurbsOf(parts[1])->Construct(20.0f, CurbJoin{Dark, Light});
    EXPECT_TRUE(IsColor(next.Left, Light)) << "after dark: light, dark, ... light";
    EXPECT_TRUE(IsColor(next.Right, Dark)) << "after light: dark, light, ... dark";
}

TEST_F(RoadCurbsTest, AGapSplitsEachSideIntoTwoPiecesWhoseColoursContinue)
{
    Define("Test/Gapped", Straight(80, R"("curbs": [{}], "gaps": [[0.45, 0.55]])"));
    const TrackBuilder track = Build({"Test/Gapped"});
    RoadCurbs* curbs = CurbsOf(PartsOf(track)[0]);
    const std::vector<RoadPieces> channels = RoadPieces::Of(*curbs->Surface());
    // The gap from 0.45 to 0.55 leaves two channels, and each becomes a curb piece of its own with
    // closed ends.
    ASSERT_EQ(channels.size(), 2u);
    const std::optional<RoadLine> line = curbs->CenterLine();
    const CurbPath path(*line, 20.0f, curbs->Shape(), 2.5f);
    const auto first = path.RingsAlong(channels[0], RoadCurbs::LeftSide);
    const auto second = path.RingsAlong(channels[1], RoadCurbs::LeftSide);
    // Each piece has its own 8 end vertices on top of 12 per slice. The road is straight, so the
    // right side has as many rings as the left and the sum is simply doubled.
    const std::size_t expected = (12u * (first.size() - 1) + 8u) + (12u * (second.size() - 1) + 8u);
    EXPECT_EQ(curbs->CurbMesh()->vertices.size(), 2u * expected);

    CurbMeshBuilder builder(curbs->Shape(), curbs->Stripes(), CurbTurns(), curbs->GetTransform());
    // Lays just the first left piece to learn its last colour. No colour comes in and no turns are
    // given, as for the track's only part, a straight.
    const auto last = RoadCurbs::AddSide(builder, path, {channels[0]}, RoadCurbs::LeftSide, std::nullopt);
    // The first left piece fills the front of the vertex list, so this index is the first vertex
    // of the second left piece.
    const Color firstOfSecond = curbs->CurbMesh()->colors[12u * (first.size() - 1) + 8u];
    EXPECT_TRUE(IsColor(firstOfSecond, CurbStripes::Same(*last, Light) ? Dark : Light));
}

TEST_F(RoadCurbsTest, BuildingTwiceRefillsTheSameMeshAndALongFineCurbNeedsWideIndices)
{
    // 1000 m in stripes of 0.2 m is about 5000 stripes a side. At 12 vertices for at least one
    // slice each, both sides together pass 120000 vertices, well beyond what 16-bit indices reach.
    Define("Test/Long", Straight(1000, R"("curbs": [{"stripeLength": 0.2}])"));
    const TrackBuilder track = Build({"Test/Long"});
    RoadCurbs* curbs = CurbsOf(PartsOf(track)[0]);
    const Engine::MeshPtr mesh = curbs->CurbMesh();
    const std::size_t count = mesh->vertices.size();
    EXPECT_GT(count, 65535u);
    EXPECT_EQ(mesh->GetIndexFormat(), Engine::IndexFormat::UInt32);
    curbs->Build(20.0f);
    // The mesh pointer has to survive a rebuild, and the unchanged count shows the old vertices
    // were replaced and not added to.
    EXPECT_EQ(curbs->CurbMesh(), mesh);
    EXPECT_EQ(mesh->vertices.size(), count);
}

TEST_F(RoadCurbsTest, WithoutARoadTheBuildHandsOnNothingAndKeepsTheMesh)
{
    Engine::Object* loose = world.CreateObject("Loose");
    auto& curbs = loose->AddComponent<RoadCurbs>();
    // Colours are passed in on purpose: without a road they must not be handed through, or a later
    // part would continue stripes that were never laid.
    const CurbJoin join = curbs.Construct(20.0f, CurbJoin{Light, Dark});
    EXPECT_FALSE(join.Left);
    EXPECT_FALSE(join.Right);
    EXPECT_TRUE(curbs.CurbMesh()->vertices.empty());
}

TEST_F(RoadCurbsTest, AnArcGetsTurnColoursAndTheStraightAroundItDoesNot)
{
    Define("Test/Bend", R"({"kind": "race", "road": {"width": 20, "segments": [{"straight": 30},
        {"arc": 30, "angle": 60}, {"arc": 30, "angle": -60}, {"straight": 30}]}, "curbs": [{}]})");
    const TrackBuilder track = Build({"Test/Bend"});
    RoadCurbs* curbs = CurbsOf(PartsOf(track)[0]);
    const auto turns = curbs->AutoTurns();
    ASSERT_FALSE(turns.empty());
    // The first arc begins after 30 m of straight. The turn may start a little earlier because
    // bends are widened, but by less than 10 m; the same holds for its end in the last straight.
    EXPECT_GT(turns.front().From(), 20.0f);
    EXPECT_LT(turns.front().From(), 30.0f);
    const float length = curbs->RoadLength();
    EXPECT_LT(turns.back().To(), length - 20.0f);
    bool sawRed = false;
    for (const Color& c : curbs->CurbMesh()->colors)
        sawRed = sawRed || CurbStripes::Same(c, Red);
    EXPECT_TRUE(sawRed);
}

// Copies of a part only moved apart show one curb mesh per road width and
// incoming colours, laid once at the origin: what each would have laid where
// it stands, to within float rounding.
TEST_F(RoadCurbsTest, CopiesOfAPartShowOneCurbMeshPerWidthAndIncomingColours)
{
    // The two arcs turn by opposite angles, so the road leaves in the direction it came in. The
    // second copy is thus shifted but not rotated against the first, which is what allows them to
    // share a mesh.
    Define("Test/Bend", R"({"kind": "race", "road": {"width": 20, "segments": [{"straight": 30},
        {"arc": 30, "angle": 60}, {"arc": 30, "angle": -60}, {"straight": 30}]}, "curbs": [{}]})");
    const TrackBuilder track = Build({"Test/Bend", "Test/Bend"});
    RoadCurbs* first = CurbsOf(PartsOf(track)[0]);
    RoadCurbs* second = CurbsOf(PartsOf(track)[1]);
    // The bend shifts the road sideways, so the copies must differ in x; at equal positions
    // sharing would prove little.
    ASSERT_NE(first->GetTransform().Position().x, second->GetTransform().Position().x);

    const CurbJoin join{Dark, Red};
    const CurbJoin handedOn = first->Construct(20.0f, join);
    const Engine::MeshPtr shared = first->CurbMesh();
    const CurbJoin alike = second->Construct(20.0f, join);
    // Pointers are compared, not contents: the second copy must show the very mesh the first one
    // laid.
    EXPECT_EQ(second->CurbMesh(), shared);
    EXPECT_EQ(second->GetObject()->GetComponent<Engine::MeshFilter>()->SharedMesh(), shared);
    EXPECT_EQ(alike.Left, handedOn.Left);
    EXPECT_EQ(alike.Right, handedOn.Right);
    EXPECT_NE(second->Construct(20.0f, CurbJoin{Light, Light}).Left, std::nullopt);
    EXPECT_NE(second->CurbMesh(), shared) << "other colours coming in lay another mesh";
    second->Construct(20.0f, join);
    EXPECT_EQ(second->CurbMesh(), shared) << "and the first is still kept";

    // The second copy's curbs laid where they stand.
    const std::optional<RoadLine> line = second->CenterLine();
    ASSERT_TRUE(line);
    const CurbPath path(*line, 20.0f, second->Shape(), second->Settings().StripeLength);
    // Uses the second copy's own line, turns and transform. The sides go in left first, then
    // right, because the vertices are compared index by index.
    CurbMeshBuilder builder(second->Shape(), second->Stripes(), second->Turns(*line), second->GetTransform());
    const std::vector<RoadPieces> channels = RoadPieces::Of(*second->Surface());
    EXPECT_EQ(RoadCurbs::AddSide(builder, path, channels, RoadCurbs::LeftSide, join.Left), handedOn.Left);
    EXPECT_EQ(RoadCurbs::AddSide(builder, path, channels, RoadCurbs::RightSide, join.Right), handedOn.Right);
    Engine::Mesh placed;
    builder.Fill(placed);
    ASSERT_EQ(placed.vertices.size(), shared->vertices.size());
    for (std::size_t i = 0; i < placed.vertices.size(); ++i) {
        // Positions reach the part's local space from different places in the world and may round
        // differently, while colours are picked from a fixed set and must match exactly.
        ASSERT_LT((placed.vertices[i] - shared->vertices[i]).Magnitude(), 1e-3f) << i;
        ASSERT_EQ(placed.colors[i], shared->colors[i]) << i;
    }

    // Built where they stand, curbs never build into the mesh they shared.
    const Engine::Mesh before = *shared;
    second->ShareThrough(nullptr, 0);
    second->Build(20.0f);
    EXPECT_NE(second->CurbMesh(), shared);
    EXPECT_EQ(first->CurbMesh(), shared);
    EXPECT_TRUE(std::equal(before.vertices.begin(), before.vertices.end(), shared->vertices.begin()));
}

} // namespace
} // namespace CodeBase::Logic::Track
