#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawMerger.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/World.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A crowd of small boxes in front of a camera, drawn with merging on.
class Merging : public ::testing::Test {
protected:
    Merging()
        : render(RenderSystem::Install(world, std::make_unique<NullRenderer>()))
        , backend(static_cast<NullRenderer&>(render.Backend()))
    {
        render.Settings().mergeSmallDraws = true;
        Object* camera = world.CreateObject("Camera");
        camera->GetTransform().SetPosition({0, 2, -40});
        camera->AddComponent<Camera>();
    }

    MeshRenderer& Box(const MaterialPtr& material, Vector3 at, MeshPtr mesh = MakeBox({1, 1, 1}))
    {
        Object* object = world.CreateObject("Box");
        object->GetTransform().SetPosition(at);
        object->AddComponent<MeshFilter>(std::move(mesh));
        return object->AddComponent<MeshRenderer>(material);
    }
    const std::vector<NullRenderer::DrawRecord>& Frame()
    {
        world.RunFrames(1);
        return backend.LastFrameDraws();
    }

    World world;
    RenderSystem& render;
    NullRenderer& backend;
    MaterialPtr fans = MakeMaterial("Skyport/Lit", "Spectator");
    MaterialPtr coins = MakeMaterial("Skyport/Lit", "Coin");
};

// Boxes of one material become one draw of all their triangles, each where
// it stood and facing the way it did; a mirrored one keeps its faces
// outward; a draw of another material between them is drawn after the merge.
TEST_F(Merging, SmallMeshesOfOneMaterialBecomeOneDrawPlacedInTheWorld)
{
    Box(fans, {-3, 0, 0});
    Box(coins, {0, 3, 0});
    Box(fans, {3, 0, 0}).GetTransform().SetLocalScale({-2, 1, 1});
    Box(fans, {0, 0, 3}).GetTransform().SetEulerAngles({0, 45, 0});

    const auto& draws = Frame();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].material, fans.get());
    EXPECT_EQ(draws[1].material, coins.get());
    EXPECT_EQ(backend.LastFrame().triangles, 4u * 12);
    const Mesh& merged = *draws[0].mesh;
    EXPECT_EQ(draws[0].model, Matrix4x4::Identity());
    ASSERT_EQ(merged.vertices.size(), 3u * 24);

    // The mirrored box: twice as wide, centred at x = 3, faces still outward.
    Bounds second = Bounds::FromMinMax(merged.vertices[24], merged.vertices[24]);
    for (std::size_t v = 24; v < 48; ++v)
        second.Encapsulate(merged.vertices[v]);
    EXPECT_NEAR(second.center.x, 3.0f, 1e-5f);
    EXPECT_NEAR(second.Size().x, 2.0f, 1e-5f);
    const auto& triangles = merged.GetTriangles(0);
    ASSERT_EQ(triangles.size(), 3u * 36);
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const Vector3 a = merged.vertices[triangles[t]], b = merged.vertices[triangles[t + 1]],
                      c = merged.vertices[triangles[t + 2]];
        const Vector3 centre = t < 36 ? Vector3{-3, 0, 0} : t < 72 ? Vector3{3, 0, 0} : Vector3{0, 0, 3};
        const Vector3 facing = Vector3::Cross(b - a, c - a);
        EXPECT_GT(Vector3::Dot(facing, (a + b + c) * (1.0f / 3.0f) - centre), 0.0f) << "triangle " << t / 3;
        EXPECT_GT(Vector3::Dot(facing, merged.normals[triangles[t]]), 0.0f) << "triangle " << t / 3;
    }
}

// What must keep its own draw: another look (a colour of its own), a mesh
// past the size limit, a shader that reads object space, a transparent
// material, a broken mesh (which the backend refuses with a log line).
TEST_F(Merging, LeavesAloneWhatCannotBeDrawnMerged)
{
    Box(fans, {-4, 0, 0});
    Box(fans, {-2, 0, 0});
    MaterialPropertyBlock red;
    red.SetColor("_Color", Color::Red());
    Box(fans, {0, 0, 0}).SetPropertyBlock(red);
    auto big = std::make_shared<Mesh>("Big");
    big->vertices.assign(DrawMerger::MaxVerticesPerMesh + 1, Vector3{});
    big->SetIndexFormat(IndexFormat::UInt16);
    big->SetTriangles({0, 1, 2});
    Box(fans, {2, 0, 0}, big);
    auto own = std::make_shared<Shader>("Test/Own", Shader::Find("Skyport/Cloud")->VertexSource(),
        Shader::Find("Skyport/Lit")->FragmentSource(), ShaderRenderState{}, MaterialPropertyBlock{});
    ASSERT_FALSE(own->Mergeable());
    auto ownMaterial = std::make_shared<Material>(own, "Own");
    Box(ownMaterial, {4, 0, 0});
    Box(ownMaterial, {5, 0, 0});
    auto glass = MakeMaterial("Skyport/Transparent", "Glass");
    Box(glass, {6, 0, 0});
    Box(glass, {7, 0, 0});
    auto broken = MakeBox({1, 1, 1});
    broken->vertices.resize(4);
    broken->MarkModified();
    Box(fans, {8, 0, 0}, broken);

    LogCapture capture;
    const auto& draws = Frame();
    // The two plain boxes merged, the red one, the big one, two own-shader
    // draws, two glass ones; the broken mesh is refused.
    ASSERT_EQ(draws.size(), 7u);
    EXPECT_EQ(draws[0].indexCount, 2u * 36);
    EXPECT_EQ(draws[0].model, Matrix4x4::Identity());
    EXPECT_EQ(draws[2].mesh, big.get());
    EXPECT_TRUE(capture.Contains("past its 4 vertices"));
}

// The merged meshes are kept from frame to frame and filled again, so the
// GPU refreshes buffers it has instead of making new ones; two cameras in one
// frame get one each.
TEST_F(Merging, MergedMeshesAreReusedFromFrameToFrame)
{
    Box(fans, {-1, 0, 0});
    MeshRenderer& moving = Box(fans, {1, 0, 0});
    const Mesh* first = Frame()[0].mesh;
    const std::uint64_t version = first->Version();
    moving.GetTransform().SetPosition({1, 5, 0});
    const auto& again = Frame();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].mesh, first);
    EXPECT_GT(first->Version(), version);
    EXPECT_NEAR(first->vertices[24].y, 4.5f, 1e-5f) << "the box drawn where it is now";

    Object* second = world.CreateObject("Second camera");
    second->GetTransform().SetPosition({0, 2, 20});
    second->GetTransform().LookAt({0, 0, 0});
    second->AddComponent<Camera>().SetDepth(1);
    const auto& both = Frame();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0].mesh, both[1].mesh);
}

} // namespace
