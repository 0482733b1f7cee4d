// What every spline mesh generator shares (clip range, sampling, following the
// spline, failure handling), shown on the strip generators, and the strips'
// own shapes.
#include "engine/spline/SplineDoubleLineGenerator.h"
#include "engine/spline/SplineMeshChecks.h"
#include "engine/spline/SplinePathGenerator.h"
#include "engine/spline/SplineShapes.h"
#include "engine/spline/SplineSideStripGenerator.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Engine;

namespace {

// A straight 100 m road with points at z = 0, 50 and 100, new for each test. The members
// initialise in order: the world makes the object, which then takes the spline.
struct GeneratorScene : ::testing::Test {
    World world;
    Object* road = world.CreateObject("Road");
    Spline& spline = road->AddComponent<Spline>();

    GeneratorScene() { spline.SetPoints(SplineShapes::Straight({0.0f, 50.0f, 100.0f})); }
};

// x of every vertex, sorted and with repeats dropped.
std::vector<float> Columns(const Mesh& mesh)
{
    std::vector<float> xs;
    // Rounded to the millimetre, so that vertices of one column in different rows count as the
    // same x despite float noise.
    for (const Vector3& v : mesh.vertices)
        xs.push_back(std::round(v.x * 1000.0f) / 1000.0f);
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

} // namespace

// Checks position, flatness, length, facing and area for three strip generators with one set of
// expectations.
TEST_F(GeneratorScene, StripsLieWhereTheirWidthOffsetAndSlicesPutThem)
{
    // `make` adds the generator to the object it is given and sets its shape; the test itself sets
    // the spline and builds.
    struct Case {
        std::string name;
        std::function<SplineMeshGenerator&(Object&)> make;
        std::vector<float> columns; // x of the vertex columns across
        float height;
    };
    const std::vector<Case> cases = {
        {"side strip of a 20 m road's collider",
            [](Object& o) -> SplineMeshGenerator& {
                auto& g = o.AddComponent<SplineSideStripGenerator>();
                // 21.5 m centred on the spline reaches 10.75 m to either side, and 7 slices give 8
                // columns about 3.071 m apart.
                g.SetWidth(20.0f + 1.5f);
                g.SetSlices(7);
                return g;
            },
            {-10.75f, -7.679f, -4.607f, -1.536f, 1.536f, 4.607f, 7.679f, 10.75f}, 0.0f},
        {"path strip at a border",
            [](Object& o) -> SplineMeshGenerator& {
                auto& g = o.AddComponent<SplinePathGenerator>();
                g.SetWidth(2.0f);
                // Centred at 9.2 with a width of 2, so the edges lie at 8.2 and 10.2.
                g.SetOffset(Vector3{9.2f, 0.3f, 0.0f});
                return g;
            },
            {8.2f, 10.2f}, 0.3f},
        {"double line",
            [](Object& o) -> SplineMeshGenerator& {
                auto& g = o.AddComponent<SplineDoubleLineGenerator>();
                // Around the centre at -9.5 the gap's edges are 0.1 away (-9.6 and -9.4), and each
                // line's outer edge is 0.33 further out (-9.93 and -9.07).
                g.SetWidth(0.33f);
                g.SetGap(0.2f);
                g.SetOffset(Vector3{-9.5f, 0.02f, 0.0f});
                return g;
            },
            {-9.93f, -9.6f, -9.4f, -9.07f}, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* holder = world.CreateObject(c.name, road);
        SplineMeshGenerator& generator = c.make(*holder);
        generator.SetSpline(&spline);
        generator.Rebuild();
        const Mesh& mesh = *generator.GetMesh();
        const std::vector<float> columns = Columns(mesh);
        ASSERT_EQ(columns.size(), c.columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_NEAR(columns[i], c.columns[i], 1e-3f);
        // The lowest and highest points both match the one height, so the strip is flat.
        EXPECT_NEAR(mesh.bounds.Min().y, c.height, 1e-5f);
        EXPECT_NEAR(mesh.bounds.Max().y, c.height, 1e-5f);
        EXPECT_NEAR(mesh.bounds.Max().z, 100.0f, 1e-3f);
        EXPECT_EQ(SplineMeshChecks::InwardFaces(mesh), 0);
        const double width = (c.columns.back() - c.columns.front()) * 100.0;
        // The double line is the case with 4 columns, and its middle pair bounds the gap. Its
        // expected area is 86 - 20 = 66 square metres, two lines of 0.33 m over 100 m.
        const double gaps = c.columns.size() == 4 ? (c.columns[2] - c.columns[1]) * 100.0 : 0.0;
        // The area is signed, so a face turned down would subtract from the sum and a doubled one
        // would add to it.
        EXPECT_NEAR(SplineMeshChecks::UpwardArea(mesh), width - gaps, 0.05) << "every face up, none overlapping";
    }
}

TEST_F(GeneratorScene, StripFollowsTheWidthFactorAndTheClipRange)
{
    std::vector<SplinePoint> points = SplineShapes::Straight({0.0f, 100.0f});
    points[0].size = 1.0f;
    points[1].size = 2.0f;
    spline.SetPoints(points);
    auto& strip = road->AddComponent<SplinePathGenerator>();
    strip.SetSpline(&spline);
    strip.SetWidth(10.0f);
    strip.SetClipRange(0.5, 1.0);
    strip.Rebuild();
    const auto& samples = strip.ClippedSamples();
    // Exact comparison works because the first percent is the clip start plus zero and the last is
    // the clip end itself, and without uniform sampling a percent is the spline parameter.
    EXPECT_EQ(samples.front().percent, 0.5);
    EXPECT_EQ(samples.back().percent, 1.0);
    const Mesh& mesh = *strip.GetMesh();
    EXPECT_NEAR(mesh.bounds.Min().z, 50.0f, 1e-3f);
    // Half of the 10 m width is 5 m, doubled by the size of 2 at the last point.
    EXPECT_NEAR(mesh.bounds.Max().x, 10.0f, 1e-4f) << "twice as wide at the end";
}

// Generators sampling one spline alike share the samples; one sampling it
// otherwise, or after the curve is built again, takes its own.
TEST_F(GeneratorScene, LayersSamplingTheirSplineAlikeShareTheSamplesOfItsCurrentCurve)
{
    auto& top = road->AddComponent<SplinePathGenerator>();
    auto& trim = road->AddComponent<SplineSideStripGenerator>();
    auto& half = road->AddComponent<SplinePathGenerator>();
    for (SplineMeshGenerator* layer : std::vector<SplineMeshGenerator*>{&top, &trim, &half})
        layer->SetSpline(&spline);
    // A different clip end makes a different sample key, so this layer can't take the list of the
    // other two.
    half.SetClipRange(0.0, 0.5);
    for (SplineMeshGenerator* layer : std::vector<SplineMeshGenerator*>{&top, &trim, &half})
        layer->Rebuild();
    // Compares addresses, not contents: both getters must return a reference to the very same
    // list.
    EXPECT_EQ(&top.ClippedSamples(), &trim.ClippedSamples());
    EXPECT_NE(&top.ClippedSamples(), &half.ClippedSamples());
    EXPECT_NEAR(half.ClippedSamples().back().position.z, 50.0f, 1e-4f);

    // Moved and built again: the next layers sample the new curve, not the old one.
    road->GetTransform().SetPosition(Vector3{0.0f, 0.0f, 300.0f});
    // The layers are enabled and follow the spline, so this one call rebuilds all three.
    spline.Rebuild();
    for (SplineMeshGenerator* layer : std::vector<SplineMeshGenerator*>{&top, &trim, &half})
        EXPECT_NEAR(layer->ClippedSamples().front().position.z, 300.0f, 1e-4f);
    EXPECT_EQ(&top.ClippedSamples(), &trim.ClippedSamples());
    spline.SetPoints(SplineShapes::Straight({0.0f, 10.0f}));
    // Only `trim` is rebuilt after the points change. Its end lies at 300 + 10 = 310, while `top`
    // keeps the old list, which ends at 300 + 100 = 400.
    trim.Rebuild();
    EXPECT_NEAR(trim.ClippedSamples().back().position.z, 310.0f, 1e-4f);
    EXPECT_NEAR(top.ClippedSamples().back().position.z, 400.0f, 1e-4f) << "not rebuilt: still as built";
}

// Counts Rebuilt events to tell which actions build. Setting the spline, enabling and disabling
// must not add to the count.
TEST_F(GeneratorScene, RebuildsWithItsSplineOnlyWhileEnabled)
{
    auto& strip = road->AddComponent<SplineSideStripGenerator>();
    strip.SetSpline(&spline);
    int builds = 0;
    // The subscription is kept in a variable so that counting lasts for the whole test.
    Subscription counting = strip.Rebuilt.Subscribe([&] { ++builds; });

    road->GetTransform().SetPosition(Vector3{0.0f, 0.0f, 300.0f});
    spline.Rebuild();
    EXPECT_EQ(builds, 1);
    // The road was moved by 300 m, which shows in the samples; mapping to the object's local space
    // takes it out of the mesh again.
    EXPECT_NEAR(strip.ClippedSamples().front().position.z, 300.0f, 1e-4f) << "samples are in world space";
    EXPECT_NEAR(strip.GetMesh()->bounds.Min().z, 0.0f, 1e-4f) << "the mesh is in the object's space";

    strip.SetEnabled(false); // frozen as built
    spline.Rebuild();
    EXPECT_EQ(builds, 1);
    strip.Rebuild(); // an explicit rebuild still works
    EXPECT_EQ(builds, 2);

    strip.SetEnabled(true);
    Object* other = world.CreateObject("Other");
    Spline& second = other->AddComponent<Spline>();
    second.SetPoints(SplineShapes::Straight({0.0f, 10.0f}));
    // Setting the spline while enabled swaps the subscription at once, so a rebuild of the first
    // spline no longer reaches the strip.
    strip.SetSpline(&second);
    spline.Rebuild();
    EXPECT_EQ(builds, 2) << "no longer follows the old spline";
    second.Rebuild();
    EXPECT_EQ(builds, 3);
}

TEST_F(GeneratorScene, MissingSplineOrBackwardRangeBuildsAnEmptyMeshAndSaysWhy)
{
    LogCapture log;
    auto& strip = road->AddComponent<SplinePathGenerator>();
    // Without a spline the build still creates a mesh, so callers get an empty one and not null.
    strip.Rebuild();
    ASSERT_TRUE(strip.GetMesh());
    EXPECT_TRUE(strip.GetMesh()->vertices.empty());
    EXPECT_TRUE(log.Contains("without a spline"));

    strip.SetSpline(&spline);
    // The range collapses to 0.8..0.8. The warning comes from this call, not from the rebuild
    // after it.
    strip.SetClipRange(0.8, 0.2);
    strip.Rebuild();
    EXPECT_TRUE(strip.GetMesh()->vertices.empty());
    EXPECT_TRUE(log.Contains("backwards"));

    // Ends outside 0..1 are clamped without counting as backwards, which restores the full range
    // and a filled mesh.
    strip.SetClipRange(-3.0, 7.0);
    EXPECT_EQ(strip.ClipFrom(), 0.0);
    EXPECT_EQ(strip.ClipTo(), 1.0);
    strip.Rebuild();
    EXPECT_FALSE(strip.GetMesh()->vertices.empty());

    // The spline goes away: the generator reads it as missing.
    world.Destroy(road->GetComponent<Spline>());
    // The mesh was filled just before, so this also shows that a rebuild with nothing to cover
    // clears old geometry.
    strip.Rebuild();
    EXPECT_TRUE(strip.GetMesh()->vertices.empty());
}
