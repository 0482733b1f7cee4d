/*
 * Runs static batching against a null backend and checks the result through the numbers of the
 * next frame. Each test adds box props under a shared root, merges them with Combine, then renders
 * a frame and reads back the draw count and index ranges. A box contributes 36 indices and members
 * sit in the merged mesh in creation order, so firstIndex divided by 36 tells which member a draw
 * starts at. Recorded draws belong to the last frame rendered, so they have to be read after a
 * call to Draws().
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatchRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/World.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

class Batching : public ::testing::Test {
protected:
    // The backend reference is taken from the render system installed into world, so world has to
    // be declared, and thus constructed, before backend. Members initialise in declaration order,
    // whatever this list says.
    Batching()
        : backend(static_cast<NullRenderer&>(RenderSystem::Install(world, std::make_unique<NullRenderer>()).Backend()))
    {
        Object* camera = world.CreateObject("Camera");
        camera->GetTransform().SetPosition({0, 2, -20});
        camera->AddComponent<Camera>();
        root = world.CreateObject("Track");
    }

    MaterialPtr Named(const std::string& name)
    {
        // operator[] inserts a null pointer for a new name, which the next line fills. Later
        // requests for that name return the same material object, so props with equal names also
        // share the material itself.
        auto& material = materials[name];
        if (!material)
            material = MakeMaterial("Skyport/Lit", name.c_str());
        return material;
    }
    MeshRenderer& Prop(const std::string& name, const std::string& materialName, float x, Object* parent = nullptr)
    {
        Object* object = world.CreateObject(name, parent != nullptr ? parent : root);
        object->GetTransform().SetPosition({x, 0, 0});
        object->AddComponent<MeshFilter>(MakeBox({1, 1, 1}));
        return object->AddComponent<MeshRenderer>(Named(materialName));
    }
    // Renders one new frame with the current state of the world, so each call picks up changes
    // made since the previous one.
    int Draws()
    {
        world.RunFrames(1);
        return backend.LastFrame().drawCalls;
    }

    World world;
    NullRenderer& backend;
    Object* root = nullptr;
    std::map<std::string, MaterialPtr> materials;
};

// Names must match exactly: a suffix or another case makes another group.
// "no_batch" objects keep their own draw; every object stays alive with its mesh.
TEST_F(Batching, GroupsByExactMaterialNameAndLeavesNoBatchAlone)
{
    std::vector<MeshRenderer*> props = {
        &Prop("c1", "Containers", -4),
        &Prop("c2", "Containers", -2),
        &Prop("c3", "Containers (Instance)", 0),
        &Prop("c4", "containers", 2),
        &Prop("g", "Sea Port Ground", 4),
    };
    // Has the same material name as c1 and c2, so only the tag keeps it out; if the tag were
    // ignored, the first group would have three members.
    MeshRenderer& loner = Prop("tagged", "Containers", 6);
    loner.GetObject()->SetTag("no_batch");
    // Before merging, the five props and the tagged one each cost a draw.
    EXPECT_EQ(Draws(), 6);
    const MeshPtr originalMesh = props[0]->Mesh();

    // Five props give four batches, because only c1 and c2 have identical names. A group with a
    // single member still counts as a batch.
    ASSERT_EQ(StaticBatching::Combine(*root), 4);
    const auto& batches = root->GetComponent<StaticBatchRenderer>()->Batches();
    std::vector<std::pair<std::string, std::size_t>> made;
    for (const auto& batch : batches)
        made.emplace_back(batch.materialName, batch.members.size());
    // The comparison covers order too: batches are listed by when their material name was first
    // met, not alphabetically.
    EXPECT_EQ(made,
        (std::vector<std::pair<std::string, std::size_t>>{
            {"Containers", 2}, {"Containers (Instance)", 1}, {"containers", 1}, {"Sea Port Ground", 1}}));

    for (MeshRenderer* prop : props) {
        EXPECT_TRUE(prop->IsStaticBatched()) << prop->GetObject()->Name();
        EXPECT_FALSE(prop->IsDestroyed());
    }
    EXPECT_FALSE(loner.IsStaticBatched());
    EXPECT_EQ(props[0]->Mesh(), originalMesh) << "the filter keeps its own mesh (colliders share it)";
    EXPECT_EQ(Draws(), 5) << "four batches and the tagged object";
    EXPECT_EQ(batches[0].mesh->vertices.size(), 2 * originalMesh->vertices.size());
}

// A batch is drawn from the members that are visible now; neighbours that
// share material, overrides and order share one draw.
TEST_F(Batching, MembersHideAndOverrideIndividually)
{
    MeshRenderer& a = Prop("a", "TrackRoad", -2);
    MeshRenderer& b = Prop("b", "TrackRoad", 0);
    MeshRenderer& c = Prop("c", "TrackRoad", 2);
    ASSERT_EQ(StaticBatching::Combine(*root), 1);
    EXPECT_EQ(Draws(), 1);
    // The three members lie next to each other in the index buffer, so one draw covers 3 * 36 =
    // 108 indices.
    EXPECT_EQ(backend.LastFrameDraws()[0].indexCount, 3u * 36);

    b.SetEnabled(false);
    // The members own indices 0-35, 36-71 and 72-107. Hiding the middle one leaves a gap, so a and
    // c can no longer share a range.
    EXPECT_EQ(Draws(), 2);
    EXPECT_EQ(backend.LastFrameDraws()[0].indexCount, 36u);
    EXPECT_EQ(backend.LastFrameDraws()[1].firstIndex, 72u);

    b.SetEnabled(true);
    MaterialPropertyBlock tint;
    tint.SetColor("_Color", Color::Red());
    c.SetPropertyBlock(tint);
    // With b back, a and b join into one draw again, and c gets the second because of its property
    // block.
    EXPECT_EQ(Draws(), 2) << "a per-renderer colour needs its own draw";
    a.GetObject()->SetActive(false);
    world.Destroy(b.GetObject());
    EXPECT_EQ(Draws(), 1);
    // Only c is left, still at 2 * 36 = 72: hiding or destroying members does not shift the others
    // inside the merged mesh.
    EXPECT_EQ(backend.LastFrameDraws()[0].firstIndex, 72u);
}

// A batch spread over a whole city draws only the members the camera can
// see: one out of view between two in view splits their draw in two, and a
// camera turned to it draws it alone.
TEST_F(Batching, MembersOutOfViewAreLeftOut)
{
    Prop("left", "SkyCity Scenery", -2);
    // Created second, so it owns indices 36-71, between the two visible members. The new position
    // replaces the x given to Prop.
    Prop("aside", "SkyCity Scenery", 0).GetTransform().SetPosition({300, 0, 0});
    Prop("right", "SkyCity Scenery", 2);
    // Behind the camera at z = -20 and last in the batch, so leaving it out shortens the range at
    // the end instead of splitting it.
    Prop("behind", "SkyCity Scenery", 0).GetTransform().SetPosition({0, 0, -60});
    ASSERT_EQ(StaticBatching::Combine(*root), 1);
    EXPECT_EQ(Draws(), 2);
    // Two visible boxes of 12 triangles each; the count would be higher if a culled member were
    // still drawn.
    EXPECT_EQ(backend.LastFrame().triangles, 2u * 12);
    EXPECT_EQ(backend.LastFrameDraws()[0].firstIndex, 0u);
    EXPECT_EQ(backend.LastFrameDraws()[1].firstIndex, 72u);

    Transform& camera = world.FindObject("Camera")->GetTransform();
    camera.LookAt({300, 0, 0});
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(backend.LastFrameDraws()[0].firstIndex, 36u);
    EXPECT_EQ(backend.LastFrameDraws()[0].indexCount, 36u);
}

TEST_F(Batching, ListFormBatchesOnlyTheListedObjects)
{
    MeshRenderer& listed = Prop("listed", "TrackRoadDark", 0);
    // Shares the material and hangs below a listed object, so it would join the batch if the list
    // form walked down the hierarchy.
    MeshRenderer& child = Prop("child", "TrackRoadDark", 1, listed.GetObject());
    MeshRenderer& other = Prop("other", "TrackRoadDark", 2);
    ASSERT_EQ(StaticBatching::Combine({listed.GetObject(), other.GetObject()}, *root), 1);
    EXPECT_TRUE(listed.IsStaticBatched());
    EXPECT_TRUE(other.IsStaticBatched());
    EXPECT_FALSE(child.IsStaticBatched()) << "children of listed objects are not part of the list";
    // One draw for the batch of two, one for the child.
    EXPECT_EQ(Draws(), 2);
}

TEST_F(Batching, SkipsWhatCannotOrMustNotBeBatchedAndNeverBatchesTwice)
{
    Prop("inactive", "TrackRoad", 0).GetObject()->SetActive(false);
    Prop("disabled", "TrackRoad", 1).SetEnabled(false);
    MeshRenderer& broken = Prop("broken", "TrackRoad", 2);
    // Cuts the vertices to three while the triangles still index the whole box, so the indices
    // point past the end.
    broken.Mesh()->vertices.resize(3);
    MeshRenderer& fine = Prop("fine", "TrackRoad", 3);
    LogCapture log;
    // Of the four props only the last qualifies, and it forms a batch alone.
    EXPECT_EQ(StaticBatching::Combine(*root), 1);
    EXPECT_TRUE(fine.IsStaticBatched());
    EXPECT_FALSE(broken.IsStaticBatched());
    EXPECT_TRUE(log.Contains("broken"));
    EXPECT_EQ(StaticBatching::Combine(*root), 0) << "slots batched once stay in their batch";

    // With nothing to merge, the root must not be given a batch renderer either.
    Object* empty = world.CreateObject("Empty");
    EXPECT_EQ(StaticBatching::Combine(*empty), 0);
    EXPECT_EQ(empty->GetComponent<StaticBatchRenderer>(), nullptr);
}

// Vertices move into the root's space; a mirrored member keeps its faces
// pointing outward (winding swapped, normals turned).
TEST_F(Batching, MergedVerticesKeepTheirWorldPlaceAndFacing)
{
    // A moved and turned root makes root space differ from world space; with an identity root, a
    // missing conversion would go unnoticed.
    root->GetTransform().SetPosition({10, 0, 0});
    root->GetTransform().SetEulerAngles({0, 90, 0});
    MeshRenderer& prop = Prop("mirrored", "Containers", 0);
    prop.GetTransform().SetPosition({3, 1, 2});
    // One negative axis mirrors the box, which reverses the winding of its triangles unless the
    // merge swaps it back.
    prop.GetTransform().SetLocalScale({-1, 1, 1});
    // Taken before Combine, as the reference for where the vertices belong in the world.
    const Matrix4x4 world0 = prop.GetTransform().LocalToWorldMatrix();
    const MeshPtr source = prop.Mesh();
    ASSERT_EQ(StaticBatching::Combine(*root), 1);

    const auto& batch = root->GetComponent<StaticBatchRenderer>()->Batches()[0];
    const Matrix4x4 rootMatrix = root->GetTransform().LocalToWorldMatrix();
    const Mesh& merged = *batch.mesh;
    ASSERT_EQ(merged.vertices.size(), source->vertices.size());
    // Vertices come in order of first use, so match each to its nearest source.
    for (const Vector3& vertex : merged.vertices) {
        // Merged vertices are in the root's space, so the root matrix brings them back to world
        // space for the comparison.
        const Vector3 actual = rootMatrix.MultiplyPoint3x4(vertex);
        float nearest = 1e9f;
        for (const Vector3& original : source->vertices)
            nearest = std::min(nearest, (world0.MultiplyPoint3x4(original) - actual).Magnitude());
        EXPECT_NEAR(nearest, 0.0f, 1e-4f);
    }
    const auto& indices = merged.GetTriangles(0);
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const Vector3 p = merged.vertices[indices[t]], q = merged.vertices[indices[t + 1]],
                      r = merged.vertices[indices[t + 2]];
        // The edge cross product gives the facing implied by the winding. The prop is the batch's
        // only member, so the bounds centre is the box centre, and a vector from there to the
        // triangle's middle points outward. Only the sign of the dot product matters, so nothing
        // is normalised.
        const Vector3 face = Vector3::Cross(q - p, r - p);
        const Vector3 centre = (p + q + r) / 3.0f - batch.localBounds.center;
        EXPECT_GT(Vector3::Dot(face, centre), 0.0f) << "triangle " << t / 3 << " faces inward";
        EXPECT_GT(Vector3::Dot(merged.normals[indices[t]], face), 0.0f) << "normal disagrees with the face";
    }
}

} // namespace
