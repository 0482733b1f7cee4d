// Held rebuilds: a generator whose spline is rebuilt inside a batch builds
// once, and whatever reads it, whenever, sees what an immediate build gives.
#include "engine/spline/SplineRebuildBatch.h"

#include "engine/spline/SplineBlockGenerator.h"
#include "engine/spline/SplineShapes.h"
#include "engine/spline/SplineSideStripGenerator.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Engine;

namespace {

// Members are built in the order written, so the world exists before the objects made in it, and
// the subscription is dropped before the world goes.
struct HeldScene : ::testing::Test {
    World world;
    Object* road = world.CreateObject("Road");
    Spline& spline = road->AddComponent<Spline>();
    SplineSideStripGenerator& strip = road->AddComponent<SplineSideStripGenerator>();
    int builds = 0;
    Subscription counting = strip.Rebuilt.Subscribe([this] { ++builds; });

    // Nothing here calls Rebuild, so each test starts with the build count at 0.
    HeldScene()
    {
        spline.SetPoints(SplineShapes::Straight({0.0f, 50.0f, 100.0f}));
        strip.SetSpline(&spline);
        strip.SetWidth(21.5f);
    }

    // Setting the position alone leaves the curve where it was; the spline's Rebuild takes up the
    // new place and sets off the strip that follows it.
    void Move(float z)
    {
        road->GetTransform().SetPosition(Vector3{0.0f, 0.0f, z});
        spline.Rebuild();
    }
};

// Compares bits, not values: even 0.0 and -0.0 count as different. The sizes are compared first so
// that memcmp stays inside both arrays.
bool SameVertices(const Mesh& a, const Mesh& b)
{
    return a.vertices.size() == b.vertices.size()
        && std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vector3)) == 0;
}

} // namespace

TEST_F(HeldScene, SplineRebuildsInsideABatchBuildOnceWhenItEnds)
{
    {
        // The batch ends at the closing brace, and its destructor is what runs the one build
        // counted below.
        SplineRebuildBatch batch;
        EXPECT_EQ(SplineRebuildBatch::Current(), &batch);
        Move(100.0f);
        Move(300.0f);
        EXPECT_EQ(builds, 0) << "held, not built";
        EXPECT_TRUE(strip.IsRebuildHeld());
        EXPECT_EQ(batch.HeldCount(), 1u) << "held once however often the spline moved";
    }
    EXPECT_EQ(SplineRebuildBatch::Current(), nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(strip.IsRebuildHeld());
    // The first point is at local z 0, so the front sample shows the position of the last Move:
    // 300, not the 100 of the first.
    EXPECT_NEAR(strip.ClippedSamples().front().position.z, 300.0f, 1e-4f) << "built where the spline ended up";
}

TEST_F(HeldScene, ReadingAHeldGeneratorBuildsItFirst)
{
    SplineRebuildBatch batch;
    Move(300.0f);
    // This read triggers the build although the batch is still open, so it must already give the
    // new place.
    EXPECT_NEAR(strip.ClippedSamples().front().position.z, 300.0f, 1e-4f);
    EXPECT_EQ(builds, 1);
    ASSERT_NE(strip.GetMesh(), nullptr);
    // The end of the stretch: the last point's local z of 100 plus the road's 300.
    EXPECT_NEAR(strip.SampleBetween(1.0).position.z, 400.0f, 1e-4f);
    EXPECT_EQ(builds, 1) << "built once; reads after that read what was built";
}

TEST_F(HeldScene, AnExplicitRebuildTakesTheHeldOnesPlace)
{
    {
        SplineRebuildBatch batch;
        Move(300.0f);
        strip.SetWidth(30.0f);
        // Builds at once in spite of the batch. The batch keeps its handle to the strip, but the
        // BuildIfHeld it calls at the end finds nothing held.
        strip.Rebuild();
        EXPECT_EQ(builds, 1);
    }
    EXPECT_EQ(builds, 1) << "nothing left to build when the batch ends";
}

TEST_F(HeldScene, HeldBuildsMatchImmediateOnesBitForBit)
{
    // The twin has the same points, width and position but rebuilds outside a batch, so it gives
    // the immediate result to compare with.
    Object* twin = world.CreateObject("Twin");
    Spline& twinSpline = twin->AddComponent<Spline>();
    twinSpline.SetPoints(spline.Points());
    auto& twinStrip = twin->AddComponent<SplineSideStripGenerator>();
    twinStrip.SetSpline(&twinSpline);
    twinStrip.SetWidth(21.5f);
    // Fractional coordinates make rounding matter: a held build that did its sums differently
    // would show in the bits.
    twin->GetTransform().SetPosition(Vector3{3.7f, -0.05f, 281.3f});
    twinSpline.Rebuild();
    {
        SplineRebuildBatch batch;
        road->GetTransform().SetPosition(Vector3{3.7f, -0.05f, 281.3f});
        spline.Rebuild();
    }
    ASSERT_NE(strip.GetMesh(), nullptr);
    EXPECT_TRUE(SameVertices(*strip.GetMesh(), *twinStrip.GetMesh()));
}

// Copies of one part moved apart can show one mesh: laid unplaced it is, bit
// for bit, what a build at the origin gives; showing it drops a held rebuild,
// and no later build writes into it.
TEST_F(HeldScene, AnUnplacedBuildIsTheOriginsAndASharedMeshIsNeverBuiltInto)
{
    const MeshFilter& filter = road->AddComponent<MeshFilter>();
    strip.Rebuild();
    // A copy of the mesh, not a pointer to it, so that later builds cannot change what the
    // comparisons rest on.
    const Mesh atOrigin = *strip.GetMesh();
    // No batch is open, so this builds at once and brings the count to 2, after the Rebuild above.
    Move(250.0f);
    const MeshPtr placed = strip.GetMesh();
    EXPECT_TRUE(SameVertices(*strip.BuildUnplaced(), atOrigin));
    EXPECT_EQ(strip.GetMesh(), placed) << "its own output is left as it was";
    EXPECT_NEAR(strip.ClippedSamples().front().position.z, 250.0f, 1e-4f);

    MeshPtr shared;
    {
        SplineRebuildBatch batch;
        Move(500.0f);
        ASSERT_TRUE(strip.IsRebuildHeld());
        // Laying the unplaced mesh neither uses up the held rebuild nor raises Rebuilt, which is
        // why the count is still 2 after the batch.
        shared = strip.BuildUnplaced();
        EXPECT_TRUE(SameVertices(*shared, atOrigin));
        EXPECT_TRUE(strip.IsRebuildHeld()) << "what was held stays held";
        // From here the strip shows a mesh that others may show too, so the rebuild waiting in the
        // batch must not run and replace it.
        strip.ShowShared(shared);
        EXPECT_FALSE(strip.IsRebuildHeld());
    }
    EXPECT_EQ(builds, 2) << "the batch built nothing more";
    EXPECT_EQ(strip.GetMesh(), shared);
    EXPECT_EQ(filter.SharedMesh(), shared);

    // Outside the batch this builds at once, and must leave the shared mesh untouched for whoever
    // else shows it.
    Move(750.0f);
    EXPECT_EQ(builds, 3);
    EXPECT_NE(strip.GetMesh(), shared) << "a build of its own goes into a mesh of its own";
    EXPECT_EQ(filter.SharedMesh(), strip.GetMesh());
    EXPECT_TRUE(SameVertices(*shared, atOrigin));

    // Edited points lay an unplaced mesh of their own.
    spline.SetPoints(SplineShapes::Straight({0.0f, 10.0f}));
    // No Rebuild follows the edit: BuildUnplaced reads the current points, so the mesh ends at z
    // 10 instead of 100.
    EXPECT_NEAR(strip.BuildUnplaced()->bounds.Max().z, 10.0f, 1e-4f);
}

TEST_F(HeldScene, DestroyedGeneratorsAreSkippedAndInnerBatchesEndFirst)
{
    Object* other = world.CreateObject("Other");
    auto& blocks = other->AddComponent<SplineBlockGenerator>();
    // Follows the same spline from another object, so destroying that object takes this generator
    // away but leaves the spline and the strip.
    blocks.SetSpline(&spline);
    int blockBuilds = 0;
    Subscription countingBlocks = blocks.Rebuilt.Subscribe([&] { ++blockBuilds; });
    {
        SplineRebuildBatch outer;
        {
            SplineRebuildBatch inner;
            Move(300.0f);
            // Destroyed while its rebuild is held: the inner batch still lists it and has to pass
            // over it when it ends.
            world.Destroy(other);
        }
        EXPECT_EQ(builds, 1) << "the inner batch built what it held";
        EXPECT_EQ(blockBuilds, 0) << "a destroyed generator is not built";
        EXPECT_EQ(SplineRebuildBatch::Current(), &outer);
        // The inner batch has made the outer one current again, so this rebuild is held there and
        // the count stays at 1 until the outer scope closes.
        Move(100.0f);
        EXPECT_EQ(builds, 1);
    }
    EXPECT_EQ(builds, 2);
}
