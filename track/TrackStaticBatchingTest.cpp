/*
 * Checks which track pieces static batching picks up, by building small object trees by hand and
 * running the batching calls on them. The pieces share one block mesh and differ in material name,
 * place in the tree, tag or active state, so a batched or unbatched renderer points to the rule
 * that decided it. The batching calls act on a track root at once, while the tests of added
 * components need a world frame before their effect can be read.
 */
#include "track/TrackStaticBatching.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/StaticBatchRenderer.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineBlockGenerator.h"
#include "track/LocalStaticBatchingTool.h"
#include "track/SetMPBColor.h"
#include "track/TrackTesting.h"

namespace CodeBase::Logic::Track {
namespace {

class TrackStaticBatchingTest : public ::testing::Test {
protected:
    // Each call makes its own Material, even for a repeated name, so two pieces of one name share
    // no material instance and can only be grouped by the name.
    Engine::Object* Piece(const std::string& material, Engine::Object* parent, float z = 0.0f)
    {
        Engine::Object* object = world.CreateObject(material + " piece", parent);
        object->GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, z));
        object->AddComponent<Engine::MeshFilter>(Engine::SplineBlockGenerator::UnitBlock());
        object->AddComponent<Engine::MeshRenderer>(
            std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Lit"), material));
        return object;
    }
    // The object must have a MeshRenderer, as every Piece does; the pointer is not checked.
    static bool Batched(Engine::Object* object)
    {
        return object->GetComponent<Engine::MeshRenderer>()->IsStaticBatched();
    }

    Engine::World world;
    Engine::Object* track = world.CreateObject("Track");
};

TEST_F(TrackStaticBatchingTest, PortGroupsByTheExactMaterialName)
{
    Engine::Object* a = Piece("Containers", track, 30.0f);
    // This piece hangs below another one, so it is found only if the search goes deeper than the
    // track's direct children. Its z of 10 against 30 also puts it ahead of the piece created
    // before it.
    Engine::Object* b = Piece("Containers", Piece("Sea Port Ground", track), 10.0f);
    Engine::Object* suffixed = Piece("Containers (Instance)", track);
    Engine::Object* cased = Piece("containers", track);
    EXPECT_EQ(TrackStaticBatching::CombineMeshesOf(*track, Data::LocationType::Port), 2);
    EXPECT_TRUE(Batched(a));
    EXPECT_TRUE(Batched(b));
    EXPECT_FALSE(Batched(suffixed));
    EXPECT_FALSE(Batched(cased));
    const auto sorted = TrackStaticBatching::ObjectsWith(*track, "Containers");
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0], b) << "sorted along the track";

    // A second track starts from nothing: the first one's objects stay out.
    Engine::Object* second = world.CreateObject("Track");
    Piece("Containers", second);
    EXPECT_EQ(TrackStaticBatching::CombineMeshesOf(*second, Data::LocationType::Port), 1);
}

TEST_F(TrackStaticBatchingTest, SkyCityBatchesOnlyTheRoadsAndDropsTheirGenerators)
{
    Engine::Object* dark = Piece("TrackRoadDark", track);
    dark->AddComponent<Engine::SplineBlockGenerator>();
    Engine::Object* other = Piece("Sea Port Ground", track);
    EXPECT_EQ(TrackStaticBatching::CombineTrack(*track), 1) << "no TrackRoad object: only the dark road";
    // Removing the generator is queued in the world, so it has to be flushed before the component
    // is looked up.
    world.FlushDestroyed();
    EXPECT_TRUE(Batched(dark));
    EXPECT_EQ(dark->GetComponent<Engine::SplineBlockGenerator>(), nullptr);
    EXPECT_FALSE(Batched(other));
    EXPECT_EQ(TrackStaticBatching::CombineTrack(*world.CreateObject("Empty")), 0);
}

// The curbs are children of the road pieces. Four pieces under two material names end in two
// batches, one for the roads and one for the curbs.
TEST_F(TrackStaticBatchingTest, TheMergeAlsoDrawsEveryPartsCurbsAsOne)
{
    Engine::Object* first = Piece("TrackCurbs", Piece("TrackRoad", track));
    Engine::Object* second = Piece("TrackCurbs", Piece("TrackRoad", track));
    TrackStaticBatching::Merge(*track, Data::LocationType::SkyCity);
    EXPECT_TRUE(Batched(first));
    EXPECT_TRUE(Batched(second));
    EXPECT_EQ(track->GetComponent<Engine::StaticBatchRenderer>()->Batches().size(), 2u);
}

TEST_F(TrackStaticBatchingTest, LocalToolKeepsNoBatchObjectsAndSkipsInactiveBranches)
{
    Engine::Object* scenery = world.CreateObject("Scenery");
    scenery->AddComponent<LocalStaticBatchingTool>(5, false);
    Engine::Object* kept = Piece("Sea Port Static Objects", scenery);
    Engine::Object* own = Piece("Sea Port Static Objects", scenery);
    own->SetTag("no_batch");
    Engine::Object* off = Piece("Sea Port Static Objects", scenery);
    Engine::Object* below = Piece("Sea Port Static Objects", off);
    // Only the parent is switched off; the piece below it stays active itself and must be skipped
    // because of its parent.
    off->SetActive(false);
    world.RunFrames(1);
    EXPECT_TRUE(Batched(kept));
    EXPECT_FALSE(Batched(own));
    EXPECT_EQ(own->GetComponent<Engine::MeshRenderer>()->SortingOrder(), 5) << "but it is still ordered";
    EXPECT_FALSE(Batched(off));
    EXPECT_NE(off->GetComponent<Engine::MeshRenderer>()->SortingOrder(), 5);
    EXPECT_FALSE(Batched(below));
}

TEST_F(TrackStaticBatchingTest, PerObjectColourLeavesTheSharedMaterialAlone)
{
    Engine::Object* box = Piece("Sea Port Static Objects", nullptr);
    const Engine::Color orange{1.0f, 0.5f, 0.1f, 1.0f};
    box->AddComponent<SetMPBColor>(orange);
    world.RunFrames(1);
    auto* renderer = box->GetComponent<Engine::MeshRenderer>();
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    // Green is compared because the colour set on the object has 0.5 there, while the shared
    // material must still have 1.0.
    EXPECT_FLOAT_EQ(block.GetColor("_Color").g, 0.5f);
    EXPECT_FLOAT_EQ(renderer->SharedMaterial()->GetMainColor().g, 1.0f);
}

} // namespace
} // namespace CodeBase::Logic::Track
