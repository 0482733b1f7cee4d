/*
 * Checks how parts are chained, fitted and filled by building small tracks in a test world and
 * measuring the result. A test scripts a plan of part paths, Build runs the whole track builder
 * over it, and the helpers read the objects and collision meshes back out of the container. Parts
 * come from inline JSON or from the data files, so expected numbers rest partly on the authored
 * lengths and widths there, such as 120 m for Start and 150 m for Straight.
 */
#include "track/TrackPartBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "track/PartPath.h"
#include "track/PartSurfaceLayer.h"
#include "track/PartWaypoints.h"
#include "track/RaceGate.h"
#include "track/RoadWidthProbe.h"
#include "track/SplineRoadCollider.h"
#include "track/TrackBuilder.h"
#include "track/TrackComponents.h"
#include "track/TrackModel.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartRoadMesh.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;
using Testing::Part;

// Builds parts from JSON given in the test as well as from data/.
class TrackPartBuilderTest : public Testing::TrackWorldTest {
protected:
    // Parsed with the fixture's own library; a test that needs feature builders or embedded
    // objects parses with a library of its own and hands the finished template to the other
    // overload. A second definition under the same path replaces the first.
    void Define(const std::string& path, const char* json) { _inline[path] = parts.Parse(path, json); }
    void Define(const std::string& path, std::shared_ptr<const Engine::Template> part) { _inline[path] = part; }

    TrackBuilder::PartSource Source()
    {
        // Inline definitions win over the data files. The lambda captures the fixture and looks
        // the path up when called, so parts must be defined before Build, and the source must not
        // outlive the test.
        return [this](const std::string& path) -> std::shared_ptr<const Engine::Template> {
            if (auto it = _inline.find(path); it != _inline.end())
                return it->second;
            return parts.Load(path);
        };
    }

    TrackBuilder Build(Testing::ScriptedLocation& plan, int level = 1)
    {
        TrackBuilder builder(plan, Source());
        // The container has to exist before parts can be put under it, so it is made first. A part
        // that fails does not stop AddParts: it is logged and left out, which the test of missing
        // parts relies on.
        builder.CreateContainer(world, nullptr).DefineOptionsFor(level).AddParts();
        return builder;
    }

    // Across-the-road extent of every collision surface under the part, at
    // the start of the surface (where the road's width factor is 1).
    static std::vector<float> ColliderWidths(const Engine::Object& part)
    {
        std::vector<float> widths;
        for (const Engine::MeshCollider* collider : part.GetComponentsInChildren<Engine::MeshCollider>(true)) {
            const Engine::MeshPtr& mesh = collider->SharedMesh();
            // A collider without a mesh, or with an empty one, still adds an entry of 0, so the
            // list keeps one entry per collider and a missing surface shows up as a wrong width.
            float lo = 0.0f, hi = 0.0f;
            if (mesh && !mesh->vertices.empty()) {
                const float start = std::min_element(
                    mesh->vertices.begin(), mesh->vertices.end(), [](const Vector3& a, const Vector3& b) {
                        return a.z < b.z;
                    })->z;
                lo = hi = mesh->vertices.front().x;
                for (const Vector3& v : mesh->vertices) {
                    // Takes the vertices within 1 mm of the smallest z as the first cross-section.
                    // Farther along, a narrowing road would give a different width.
                    if (v.z < start + 1e-3f) {
                        lo = std::min(lo, v.x);
                        hi = std::max(hi, v.x);
                    }
                }
            }
            widths.push_back(hi - lo);
        }
        return widths;
    }

    std::vector<Engine::Object*> Parts(const TrackBuilder& builder) const
    {
        // Index i is the i-th part that was really built. Parts left out have no object here, so
        // later indices shift down against the plan.
        std::vector<Engine::Object*> result;
        for (Engine::Transform* child : builder.Container()->GetTransform().Children())
            result.push_back(&child->GetObject());
        return result;
    }

private:
    std::map<std::string, std::shared_ptr<const Engine::Template>> _inline;
};

// Each part drops by its own small offset before it is placed, and the next one starts from there,
// so the heights run -0.01, -0.06, -0.11, -0.16 and -0.17.
TEST_F(TrackPartBuilderTest, VerticalOffsetsAddUpAlongTheChain)
{
    Testing::ScriptedLocation plan;
    plan.Parts = {Part("Start"), Part("Straight"), Part("Straight"), Part("Straight"), Part("Finish")};
    const TrackBuilder builder = Build(plan);

    // Road ends: 120 + 3 x 150 m; the finish part stands 0.01 + 3 x 0.05 + 0.01 m lower.
    EXPECT_NEAR(builder.FinishPosition().z, 570.0f, 1e-3f);
    EXPECT_NEAR(builder.FinishPosition().y, -0.17f, 1e-5f);
    // Exact equality holds because the finish position is where the last part stands, not the far
    // end of its road.
    EXPECT_EQ(Parts(builder).back()->GetTransform().Position(), builder.FinishPosition());
    const std::vector<Engine::Object*> placed = Parts(builder);
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_NEAR(placed[1]->GetTransform().Position().y, -0.06f, 1e-6f);
    // The start gate is the first part's race gate, 90 m along its road.
    EXPECT_NEAR(builder.StartGatePosition().z, 90.0f, 1e-3f);
    // The gate shares the height of its part, which has dropped by the first offset alone.
    EXPECT_NEAR(builder.StartGatePosition().y, -0.01f, 1e-5f);
    EXPECT_EQ(builder.PartPaths().size(), 5u);
}

// One imposed width has to arrive at three consumers: the visible road, the collision strips and
// the gate. The strips add their own margin, so 12 m becomes 13 m on the start part and 13.5 m on
// a race part.
TEST_F(TrackPartBuilderTest, AnImposedWidthReachesSurfaceCollidersAndGates)
{
    Testing::ScriptedLocation plan;
    plan.Width = 12.0f;
    plan.Parts = {Part("Start"), Part("Straight"), Part("Finish")};
    const TrackBuilder builder = Build(plan);
    const std::vector<Engine::Object*> placed = Parts(builder);

    EXPECT_FLOAT_EQ(placed[1]->GetComponent<TrackPartRoadMesh>()->Width(), 12.0f);
    ASSERT_EQ(ColliderWidths(*placed[0]).size(), 1u);
    EXPECT_NEAR(ColliderWidths(*placed[0])[0], 13.0f, 1e-3f) << "start strip: 1 m wider than the road";
    EXPECT_NEAR(ColliderWidths(*placed[1]).at(0), 13.5f, 1e-3f) << "race strips: 1.5 m wider";
    const RaceGate* gate = placed[0]->GetComponentInChildren<RaceGate>();
    // The line is scaled across the road alone; the other two axes stay at 1.
    EXPECT_EQ(gate->Line()->GetTransform().LocalScale(), Vector3(12.0f, 1.0f, 1.0f));
}

// With the width not imposed, a part with a road uses the width it was authored with, and this
// must not leak into its neighbours.
TEST_F(TrackPartBuilderTest, WithoutAnImposedWidthEachPartKeepsItsOwn)
{
    Define("Test/Bare", R"({"kind": "race", "gate": 0})");
    Testing::ScriptedLocation plan;
    // 18 m differs from the authored 20 m of Start and 16 m of Narrow, so a width taken from the
    // wrong place would show.
    plan.Width = 18.0f;
    plan.WidthImposed = false;
    plan.Parts = {Part("Start"), Part("Narrow"), "Test/Bare", Part("Finish")};
    const TrackBuilder builder = Build(plan);
    const std::vector<Engine::Object*> placed = Parts(builder);

    EXPECT_FLOAT_EQ(placed[1]->GetComponent<TrackPartRoadMesh>()->Width(), 16.0f);
    // The margins are the same as for an imposed width: 16 + 1.5 = 17.5 here, and 20 + 1 = 21 for
    // Start.
    EXPECT_NEAR(ColliderWidths(*placed[1]).at(0), 17.5f, 1e-3f) << "Narrow adopts its authored 16 m";
    EXPECT_NEAR(ColliderWidths(*placed[0]).at(0), 21.0f, 1e-3f) << "Start keeps its authored 20 m";
    // A part without a road surface fits its gate to the incoming track width,
    // not to the width the part before it adopted.
    const RaceGate* bareGate = placed[2]->GetComponentInChildren<RaceGate>();
    EXPECT_FLOAT_EQ(bareGate->Line()->GetTransform().LocalScale().x, 18.0f);
    EXPECT_FLOAT_EQ(builder.RoadWidth(), 18.0f) << "the track's own width is unchanged";
}

// Gate and path are optional: a part lacking them still takes up its length in the chain. The
// finish stands at 50 + 30 = 80 m.
TEST_F(TrackPartBuilderTest, PartsWithoutGateOrPathAreStillPlaced)
{
    Define("Test/GatelessStart", R"({"kind": "start", "road": {"segments": [{"straight": 50}]}})");
    Define("Test/Scenery", R"({"kind": "race", "path": false, "road": {"segments": [{"straight": 30}]}})");
    Testing::ScriptedLocation plan;
    plan.Parts = {"Test/GatelessStart", "Test/Scenery", Part("Finish")};
    const TrackBuilder builder = Build(plan);

    EXPECT_EQ(builder.StartGatePosition(), Vector3::Zero()) << "no gate on the first part: the origin";
    // The two paths are those of the start and the finish, so the list of paths can be shorter
    // than the list of parts, and an index into one does not fit the other.
    EXPECT_EQ(builder.PartPaths().size(), 2u) << "the scenery part adds no path";
    EXPECT_NEAR(Parts(builder)[2]->GetTransform().Position().z, 80.0f, 1e-3f) << "but it is chained";
}

// A part can fail in two ways, by having no template or by throwing while it is instantiated.
// Either way the rest of the track closes up as if the part had not been planned.
TEST_F(TrackPartBuilderTest, MissingAndBrokenPartsAreLeftOutWithALogLine)
{
    // A feature builder that finds its slot malformed fails the part's instantiation.
    TrackPartFeatures features;
    // The exception comes from the builder, not from the parser: parsing the part below succeeds,
    // and the throw happens once the track is being built.
    features.Register("props", [](const TrackPartFeatureContext&, std::string_view) {
        throw Engine::AssetError("Test/Broken", "props[0]", "no such prop");
    });
    TrackPartLibrary strict(database, &features);
    Define("Test/Broken", strict.Parse("Test/Broken", R"({"road": {"segments": [{"straight": 20}]}, "props": [1]})"));

    // Capturing starts before the build, as the expected lines are written during it.
    Engine::LogCapture log;
    Testing::ScriptedLocation plan;
    plan.Parts = {Part("Start"), Part("NoSuchPart"), "Test/Broken", Part("Straight"), Part("Finish")};
    const TrackBuilder builder = Build(plan);

    // The missing part leaves two lines, one about the path that was not found and one about the
    // part being dropped. The broken part's line repeats the path, slot and message given to the
    // exception.
    EXPECT_TRUE(log.Contains("no track part at 'Track/Parts/NoSuchPart'"));
    EXPECT_TRUE(log.Contains("part 'Track/Parts/NoSuchPart' left out"));
    EXPECT_TRUE(log.Contains("part 'Test/Broken' left out: Test/Broken: props[0]: no such prop"));
    EXPECT_EQ(Parts(builder).size(), 3u);
    // Start and the one Straight lie before the finish: 120 + 150 = 270 m. The two failed parts
    // add no length.
    EXPECT_NEAR(builder.FinishPosition().z, 270.0f, 1e-3f);
}

// A slot of the part's JSON goes to the builder registered under its name, together with the road
// built for the part. What the builder creates under the part stays there in the finished track.
TEST_F(TrackPartBuilderTest, FeatureSlotsReachTheirBuildersWithTheRoad)
{
    TrackPartFeatures features;
    std::string seen;
    features.Register("curbs", [&seen](const TrackPartFeatureContext& context, std::string_view json) {
        seen = std::string(json);
        // A failed ASSERT inside the lambda leaves the lambda alone, not the test. The missing
        // Curbs object then fails the last check as well.
        ASSERT_NE(context.Road, nullptr);
        ASSERT_NE(context.Surface, nullptr);
        context.Part.GetWorld().CreateObject("Curbs", &context.Part);
    });
    // Registration is strict: a name already taken and a name that is no known slot both throw, so
    // a misspelt slot is caught at once instead of never being called.
    EXPECT_THROW(features.Register("curbs", {}), std::logic_error);
    EXPECT_THROW(features.Register("curbz", {}), std::logic_error);
    TrackPartLibrary library(database, &features);
    // The ramps slot has no builder registered, and the part is still built.
    Define("Test/Curbed", library.Parse("Test/Curbed", R"({"road": {"segments": [{"straight": 40}]},
        "curbs": [{"side": 1}], "ramps": []})"));

    Testing::ScriptedLocation plan;
    plan.Parts = {Part("Start"), "Test/Curbed", Part("Finish")};
    const TrackBuilder builder = Build(plan);
    // The builder gets the slot as compact JSON, without the spaces of the source text, so the
    // comparison is with the packed form.
    EXPECT_EQ(seen, R"([{"side":1}])");
    EXPECT_NE(Parts(builder)[1]->GetTransform().Find("Curbs"), nullptr);
}

// Waypoints and width probes work in world space, so the 120 m of Start in front of the part must
// be added to distances along Narrow.
TEST_F(TrackPartBuilderTest, WaypointsAndWidthProbesFollowThePlacedRoad)
{
    Testing::ScriptedLocation plan;
    plan.Parts = {Part("Start"), Part("Narrow"), Part("Finish")};
    const TrackBuilder builder = Build(plan);
    Engine::Object* narrow = Parts(builder)[1];

    // 110 m at 14 m spacing: 7 points, none at the start, the last at the end.
    const PartWaypoints* waypoints = narrow->GetComponentInChildren<PartWaypoints>();
    ASSERT_NE(waypoints, nullptr);
    ASSERT_EQ(waypoints->Points().size(), 7u);
    EXPECT_EQ(waypoints->Points().front()->Name(), "Point 1");
    const Vector3 end = waypoints->Points().back()->GetTransform().Position();
    // The last waypoint closes the part: 120 m of Start plus the 110 m of Narrow gives 230 m.
    EXPECT_NEAR(end.z, 120.0f + 110.0f, 1e-2f);

    // The imposed 20 m at width factor 0.8 where the road is narrowest.
    Engine::Object* probe = world.CreateObject("Probe", narrow);
    // Stands 70 m along Narrow and 2 m off the centre line. Being a child of the part is what lets
    // the lookup find its road.
    probe->GetTransform().SetPosition({2.0f, 0.0f, 120.0f + 70.0f});
    float width = 0.0f;
    EXPECT_TRUE(RoadWidthProbe::TryWidthAt(probe->GetTransform(), width));
    EXPECT_NEAR(width, 16.0f, 0.05f);
    Engine::Object* stray = world.CreateObject("Stray");
    EXPECT_FALSE(RoadWidthProbe::TryWidthAt(stray->GetTransform(), width));
    // A failed lookup also overwrites the output: the 16 m from the call before is gone and 0 is
    // left, so callers must check the result before using the width.
    EXPECT_FLOAT_EQ(width, 0.0f);
}

// Extra splines move with their part and their layers take the width the
// part gets; builders of the feature slots find every spline by name.
TEST_F(TrackPartBuilderTest, SplinesFollowTheirPartAndLayersTheRoadWidth)
{
    TrackPartFeatures features;
    std::map<std::string, Vector3> starts;
    features.Register("driftZones", [&starts](const TrackPartFeatureContext& context, std::string_view) {
        // Runs while the part is being instantiated, and records the first point of each spline in
        // the part's own space. That is why the positions expected below do not include the length
        // of Start.
        for (const auto& [name, spline] : context.Splines)
            starts[name] = spline->GetPoint(0).position;
        EXPECT_EQ(context.SplineNamed("Road"), context.Road);
        EXPECT_EQ(context.SplineNamed("Nope"), nullptr);
        ASSERT_NE(context.Template, nullptr);
        // Point 5 stands at 5 x 8 = 40 m, the closest to 41 m.
        EXPECT_EQ(context.Template->RoadPointAt(41.0f), 5) << "points every 8 m";
    });
    TrackPartLibrary library(database, &features);
    // Deck is cut from the road between 20 m and 60 m, while Barrier has segments of its own that
    // begin at its origin. Deck follows the road width and Barrier opts out of it, so both rules
    // are tested in one part.
    Define("Test/Dressed", library.Parse("Test/Dressed", R"({
        "road": { "width": 20, "pointSpacing": 8, "segments": [ { "straight": 80 } ] },
        "materials": { "Deck": { "color": "#2c323c" } },
        "splines": [
            { "name": "Deck", "from": 20, "to": 60,
              "layers": [ { "material": "Deck", "width": 1, "extraWidth": 3, "height": 2, "lift": -1.5 } ] },
            { "name": "Barrier", "segments": [ { "straight": 30 } ], "origin": [15, 0, 10], "fitsWidth": false,
              "solid": true, "tag": "hard_block",
              "layers": [ { "material": "Deck", "width": 0.05, "height": 1.2, "lift": 0.6 } ] },
            { "name": "Unused", "active": false }
        ],
        "driftZones": []
    })"));
    Testing::ScriptedLocation plan;
    // Differs from the part's authored 20 m, so a layer that follows the road can be told from one
    // that does not.
    plan.Width = 12.0f;
    plan.Parts = {Part("Start"), "Test/Dressed", Part("Finish")};
    const TrackBuilder builder = Build(plan);
    Engine::Object* part = Parts(builder)[1];
    const Vector3 origin = part->GetTransform().Position();

    // Slot builders saw the road, the splines and their points in the part's space.
    EXPECT_EQ(starts.size(), 4u);
    // The four entries are Road, Deck, Barrier and Unused: the road counts as a spline, and an
    // inactive spline is still handed to the builders. Deck starts 20 m along the road, as its
    // "from" says.
    EXPECT_EQ(starts.at("Deck"), Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(starts.at("Barrier"), Vector3(15.0f, 0.0f, 10.0f));
    // Placed with the part: the curves stand where the part stands.
    const auto* deck = part->GetTransform().Find("Deck")->GetObject().GetComponent<Engine::Spline>();
    EXPECT_NEAR((deck->EvaluatePosition(0.0) - (origin + Vector3(0.0f, 0.0f, 20.0f))).Magnitude(), 0.0f, 1e-3f);
    // The piece from 20 m to 60 m is 40 m long.
    EXPECT_NEAR(deck->Length(), 40.0, 1e-2);

    const auto layers = part->GetComponentsInChildren<PartSurfaceLayer>(true);
    ASSERT_EQ(layers.size(), 2u);
    // The deck spans the imposed 12 m + 3 m; the barrier keeps its own 20 m x 0.05.
    const auto across = [](const PartSurfaceLayer& layer) {
        // The limits start inverted, so a mesh without vertices gives a large negative width and
        // fails the check instead of passing as 0.
        float lo = 1e9f, hi = -1e9f;
        for (const Vector3& v : layer.Surface()->GetMesh()->vertices) {
            lo = std::min(lo, v.x);
            hi = std::max(hi, v.x);
        }
        return hi - lo;
    };
    // A layer's width is a factor of the road width and extraWidth is added in metres: 12 x 1 + 3
    // = 15 for the deck. The barrier takes its factor from the authored width: 20 x 0.05 = 1.
    EXPECT_NEAR(across(*layers[0]), 15.0f, 1e-3f);
    EXPECT_NEAR(across(*layers[1]), 1.0f, 1e-3f);
    // A solid layer collides, with its tag, on the road layer.
    const auto* wall = layers[1]->GetComponent<Engine::MeshCollider>();
    ASSERT_NE(wall, nullptr);
    // Collider and visible surface hold the same mesh object, so what is seen is what is hit.
    EXPECT_EQ(wall->SharedMesh(), layers[1]->Surface()->GetMesh());
    EXPECT_EQ(layers[1]->GetObject()->Tag(), "hard_block");
    // An inactive spline still gets its object, which is found by name but switched off.
    EXPECT_FALSE(part->GetTransform().Find("Unused")->GetObject().ActiveSelf());
}

// Copies of a part only moved apart show one road surface and one mesh per
// layer for a width, laid once at the origin; a solid layer lays its own
// where it stands, for its collider.
TEST_F(TrackPartBuilderTest, CopiesOfAPartShowOneRoadAndLayerMeshPerWidth)
{
    // The two arcs turn by 30 and -30 degrees, so the road leaves in the direction it came in. The
    // second copy is therefore moved but not turned against the first, which is the condition for
    // sharing a mesh.
    Define("Test/Decked", R"({
        "road": { "width": 20, "pointSpacing": 8, "segments": [ { "straight": 40 }, { "arc": 60, "angle": 30 }, { "arc": 60, "angle": -30 } ] },
        "materials": { "Deck": { "color": "#2c323c" } },
        "splines": [
            { "name": "Deck", "from": 0, "to": 60,
              "layers": [ { "material": "Deck", "width": 1, "extraWidth": 3, "height": 2, "lift": -1.5 } ] },
            { "name": "Barrier", "segments": [ { "straight": 30 } ], "solid": true, "tag": "hard_block",
              "layers": [ { "material": "Deck", "width": 0.05, "height": 1.2, "lift": 0.6 } ] }
        ]
    })");
    std::vector<Engine::Object*> parts;
    // Builds the same plan at a given width and returns the layers of both copies. Each call also
    // replaces the parts list, so the road checks below must come before the second call.
    const auto layersOf = [&](float width) {
        Testing::ScriptedLocation plan;
        plan.Width = width;
        plan.Parts = {Part("Start"), "Test/Decked", "Test/Decked", Part("Finish")};
        const TrackBuilder builder = Build(plan);
        parts = Parts(builder);
        EXPECT_NE(parts[1]->GetTransform().Position(), parts[2]->GetTransform().Position());
        return std::pair{parts[1]->GetComponentsInChildren<PartSurfaceLayer>(true),
            parts[2]->GetComponentsInChildren<PartSurfaceLayer>(true)};
    };
    const auto [first, second] = layersOf(12.0f);
    // The road surface too, on samples of the road where each copy stands.
    const auto* firstRoad = parts[1]->GetComponent<TrackPartRoadMesh>()->Surface();
    const auto* secondRoad = parts[2]->GetComponent<TrackPartRoadMesh>()->Surface();
    EXPECT_EQ(firstRoad->GetMesh(), secondRoad->GetMesh());
    // The mesh is shared but the samples are not: those of the second copy begin where that copy
    // stands. Code that needs world positions must use the samples, not the mesh.
    ASSERT_FALSE(secondRoad->ClippedSamples().empty());
    EXPECT_LT((secondRoad->ClippedSamples().front().position - parts[2]->GetTransform().Position()).Magnitude(), 1e-3f);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    const Engine::MeshPtr deck = first[0]->Surface()->GetMesh();
    // Comparing pointers proves that one mesh is shared, where equal contents could come from two
    // separate meshes.
    EXPECT_EQ(second[0]->Surface()->GetMesh(), deck);
    EXPECT_EQ(first[0]->GetComponent<Engine::MeshFilter>()->SharedMesh(), deck);
    // The solid layer is the exception: each copy has its own mesh, and its collider holds that
    // same one.
    EXPECT_NE(second[1]->Surface()->GetMesh(), first[1]->Surface()->GetMesh());
    EXPECT_EQ(second[1]->GetComponent<Engine::MeshCollider>()->SharedMesh(), second[1]->Surface()->GetMesh());

    // What a copy would have laid where it stands, to within float rounding.
    const Engine::Mesh shown = *deck;
    // The contents of the shared mesh were copied just before, because Rebuild must give this
    // surface a new mesh and not write into the shared one. The last two checks of this block
    // would catch an overwrite.
    second[0]->Surface()->Rebuild();
    const Engine::Mesh& own = *second[0]->Surface()->GetMesh();
    ASSERT_EQ(own.vertices.size(), shown.vertices.size());
    for (std::size_t i = 0; i < own.vertices.size(); ++i)
        ASSERT_LT((own.vertices[i] - shown.vertices[i]).Magnitude(), 1e-3f) << i;
    // Vertices may differ by rounding, but the triangle indices must match exactly.
    EXPECT_EQ(own.GetTriangles(0), shown.GetTriangles(0));
    EXPECT_EQ(first[0]->Surface()->GetMesh(), deck) << "the other copy still shows the shared mesh";
    EXPECT_TRUE(std::equal(deck->vertices.begin(), deck->vertices.end(), shown.vertices.begin()));

    // Another width lays another mesh.
    const auto [wider, _] = layersOf(16.0f);
    EXPECT_NE(wider[0]->Surface()->GetMesh(), deck);
    // The deck widens from 12 + 3 = 15 m to 16 + 3 = 19 m. It runs 20 m into the first bend, where
    // the width no longer lies along x, so the box is asked to gain more than 3 m and not the full
    // 4.
    EXPECT_GT(wider[0]->Surface()->GetMesh()->bounds.Size().x, deck->bounds.Size().x + 3.0f);
}

// Inactive differs from absent: the objects exist and can be found, yet an inactive gate does not
// set the start position.
TEST_F(TrackPartBuilderTest, InactiveGatesAndVolumesAreBuiltButLeftOff)
{
    Define("Test/QuietStart", R"({"kind": "start", "road": {"segments": [{"straight": 100}]},
        "gate": {"at": 60, "active": false},
        "volumes": [{"tag": "ramp_boost", "at": 30, "size": ["road", 2, 2], "active": false}]})");
    Testing::ScriptedLocation plan;
    plan.Parts = {"Test/QuietStart", Part("Finish")};
    const TrackBuilder builder = Build(plan);
    Engine::Object* start = Parts(builder)[0];
    EXPECT_EQ(builder.StartGatePosition(), Vector3::Zero()) << "an inactive gate is no start gate";
    // The volume's object takes its tag as its name, and Find reaches it although it is inactive.
    ASSERT_NE(start->GetTransform().Find("ramp_boost"), nullptr);
    EXPECT_FALSE(start->GetTransform().Find("ramp_boost")->GetObject().ActiveSelf());
}

TEST_F(TrackPartBuilderTest, EmbeddedObjectsStandOnTheRoadWhereAuthored)
{
    // The registry is what lets the template reader turn the type name TrackModel in the JSON into
    // a component, so it must be filled before the part is parsed.
    Engine::ComponentRegistry registry;
    RegisterTrackComponents(registry);
    Engine::TemplateLibrary templates(database, registry);
    TrackPartLibrary library(database, nullptr, &templates);
    // The cone is placed by a distance along the road plus an offset, the sign by its offset
    // alone. One names a prefab, the other carries its template inline, so both ways of giving an
    // object are covered.
    Define("Test/Props", library.Parse("Test/Props", R"({
        "road": { "segments": [ { "straight": 60 } ] },
        "objects": [
            { "name": "Cone", "prefab": "Track/Cone", "at": 20, "offset": [6, 0, 0] },
            { "name": "Sign", "offset": [-20, 0, 30], "yaw": 90,
              "template": { "components": [ { "type": "TrackModel", "Shape": "Arch", "Size": [8, 5, 1] } ] } }
        ]
    })"));
    Testing::ScriptedLocation plan;
    plan.Width = 12.0f;
    plan.Parts = {Part("Start"), "Test/Props", Part("Finish")};
    const TrackBuilder builder = Build(plan);
    Engine::Object* part = Parts(builder)[1];
    const Vector3 origin = part->GetTransform().Position();
    Engine::Transform* cone = part->GetTransform().Find("Objects/Cone");
    ASSERT_NE(cone, nullptr);
    // 20 m along the straight road and 6 m to the right gives (6, 0, 20) from the part's origin.
    EXPECT_NEAR((cone->Position() - (origin + Vector3(6.0f, 0.0f, 20.0f))).Magnitude(), 0.0f, 1e-3f);
    // The named object is a holder at the authored spot, and the prefab is its single child.
    // Components of the prefab must be looked up on that child, not on the holder.
    ASSERT_EQ(cone->ChildCount(), 1u);
    EXPECT_NE(cone->GetChild(0)->GetObject().GetComponent<Engine::Rigidbody>(), nullptr);
    Engine::Transform* sign = part->GetTransform().Find("Objects/Sign");
    ASSERT_NE(sign, nullptr);
    // Forward is +z without a turn, so a yaw of 90 degrees brings it to +x.
    EXPECT_NEAR((sign->Forward() - Vector3::Right()).Magnitude(), 0.0f, 1e-4f) << "turned 90 degrees right";
    EXPECT_NE(sign->GetChild(0)->GetObject().GetComponent<TrackModel>(), nullptr);

    // Without a template reader the objects are left out, with a line.
    Engine::LogCapture log;
    TrackPartLibrary bare(database);
    const auto plain = bare.Parse("Test/Plain", R"({"road": {"segments": [{"straight": 10}]},
        "objects": [{"prefab": "Track/Cone"}]})");
    // The line is written while parsing, before anything is instantiated.
    EXPECT_TRUE(log.Contains("Test/Plain: no template reader for its objects; left out"));
    Engine::Object* built = world.Instantiate(*plain);
    // The part itself is still usable, and no empty Objects holder is made for it.
    EXPECT_EQ(built->GetTransform().Find("Objects"), nullptr);
}

// Free waypoints replace the evenly spaced ones: the part gets exactly the listed points, each at
// a distance along the road and an optional sideways offset.
TEST_F(TrackPartBuilderTest, FreeWaypointsStandWhereAuthored)
{
    Define("Test/Line", R"({"road": {"segments": [{"straight": 100}]},
        "waypoints": {"free": [{"at": 25, "offset": -4}, {"at": 60, "offset": 3}, {"at": 100}]}})");
    Define("Test/FreeStart", R"({"kind": "start", "road": {"segments": [{"straight": 100}]}, "gate": {"at": 40},
        "waypoints": {"free": [{"at": 70}, {"at": 100}]}})");
    Testing::ScriptedLocation plan;
    plan.Parts = {"Test/FreeStart", "Test/Line", Part("Finish")};
    const TrackBuilder builder = Build(plan);
    const std::vector<Engine::Object*> placed = Parts(builder);

    const PartWaypoints* line = placed[1]->GetComponentInChildren<PartWaypoints>();
    ASSERT_EQ(line->Points().size(), 3u);
    const Vector3 origin = placed[1]->GetTransform().Position();
    // A negative offset goes to the left of the road, towards -x, and a positive one to the right.
    EXPECT_NEAR((line->Points()[0]->GetTransform().Position() - (origin + Vector3(-4.0f, 0.0f, 25.0f))).Magnitude(),
        0.0f, 1e-3f);
    EXPECT_NEAR((line->Points()[1]->GetTransform().Position() - (origin + Vector3(3.0f, 0.0f, 60.0f))).Magnitude(),
        0.0f, 1e-3f);
    // On a start part they are still metres along the road, not along the path from the gate.
    const PartWaypoints* start = placed[0]->GetComponentInChildren<PartWaypoints>();
    ASSERT_EQ(start->Points().size(), 2u);
    // The start part stands at z = 0, so world z equals metres along its road. Counted from the
    // gate at 40 m, the first point would land at 110 m instead of 70.
    EXPECT_NEAR(start->Points()[0]->GetTransform().Position().z, 70.0f, 1e-3f);
    EXPECT_NEAR(start->Points()[1]->GetTransform().Position().z, 100.0f, 1e-3f);
}

} // namespace
} // namespace CodeBase::Logic::Track
