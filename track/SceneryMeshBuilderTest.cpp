// A city tower painted by the banded shader looks like the one built band by
// band, for a dozen triangles instead of a few hundred.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/World.h"
#include "track/SceneryMeshBuilder.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Color;
using Engine::Vector3;

// Draw, its backend and the PNG writer share this size, so the pixels read back fit the dimensions
// they are saved with.
constexpr int Width = 160;
constexpr int Height = 240;
const Color Wall{0.9f, 0.92f, 0.95f, 1.0f};
const Color Windows{0.3f, 0.5f, 0.8f, 1.0f};
const Color Roof{0.55f, 0.6f, 0.68f, 1.0f};

// Two towers (one turned) and an antenna, seen from below and aside in fog.
std::vector<std::uint8_t> Draw(bool banded)
{
    Engine::World world;
    auto backend = Engine::Testing::OpenGl(Width, Height);
    // Without a context the result is an empty vector, which the test takes as its reason to skip.
    if (!backend)
        return {};
    // Taken before the move below: backend is empty afterwards, but the last line still needs the
    // renderer to read the picture back.
    Engine::GlRenderer& gl = *backend;
    Engine::RenderSystem::Install(world, std::move(backend));
    Engine::Object* eye = world.CreateObject("Camera");
    eye->GetTransform().SetPosition({-30.0f, 25.0f, -90.0f});
    eye->GetTransform().LookAt({0.0f, 45.0f, 0.0f});
    eye->AddComponent<Engine::Camera>().SetBackgroundColor({0.55f, 0.75f, 0.95f, 1.0f});
    Engine::Object* sun = world.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Engine::Light>();

    SceneryMeshBuilder mesh;
    // The two runs differ in the shader, its band colours and the tower geometry; camera, light,
    // fog and antenna are the same, so a difference in the pixels comes from the bands.
    const auto material
        = std::make_shared<Engine::Material>(Engine::Shader::Find(banded ? "Skyport/Tower" : "Skyport/Lit"), "City");
    material->SetFloat("_VerticalFogMin", -20.0f);
    material->SetFloat("_VerticalFogMax", 60.0f);
    material->SetColor("_VerticalFogColor", {0.55f, 0.75f, 0.95f, 0.8f});
    if (banded) {
        // The banded towers pass 1 as their band colour, which is Windows in this array. Entry 0
        // is a black filler, so picking the wrong entry would show up in the comparison.
        material->SetVectorArray(
            "_BandColors", {Engine::Vector4(0, 0, 0, 1), Engine::Vector4(Windows.r, Windows.g, Windows.b, 1.0f)});
        mesh.AddBandedTower({-12.0f, 0.0f, 0.0f}, {20.0f, 90.0f, 16.0f}, 0.0f, Wall, 1, Roof, 7.0f);
        mesh.AddBandedTower({14.0f, 0.0f, 10.0f}, {18.0f, 60.0f, 18.0f}, 45.0f, Wall, 1, Roof, 7.0f);
    } else {
        mesh.AddTower({-12.0f, 0.0f, 0.0f}, {20.0f, 90.0f, 16.0f}, 0.0f, Wall, Windows, Roof, 7.0f);
        mesh.AddTower({14.0f, 0.0f, 10.0f}, {18.0f, 60.0f, 18.0f}, 45.0f, Wall, Windows, Roof, 7.0f);
    }
    // The antenna stands on the first tower's top, at 90 m. In the banded run it is drawn with the
    // tower shader too, so plain geometry without bands is compared as well.
    mesh.AddCylinder({-12.0f, 90.0f, 0.0f}, 0.8f, 20.0f, 5, Roof);
    Engine::Object* city = world.CreateObject("City");
    city->AddComponent<Engine::MeshFilter>(mesh.ToMesh("City"));
    city->AddComponent<Engine::MeshRenderer>(material);
    // The frame has to run before ReadPixels, since nothing has been drawn until then.
    world.RunFrames(1);
    return gl.ReadPixels();
}

TEST(SceneryMeshBuilder, ABandedTowerLooksLikeOneBuiltBandByBand)
{
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    const auto bands = Draw(false);
    if (bands.empty())
        GTEST_SKIP() << "no OpenGL 3.3 context";
    const auto painted = Draw(true);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
    // Band edges may fall a pixel apart where the rasteriser and the shader
    // round differently.
    const auto difference = Engine::Testing::Compare(bands, painted, 6);
    // The pictures are written only on a mismatch, to be compared by eye.
    if (difference.pixelsOverTolerance > 0.005) {
        Engine::WritePng("tower.bands.png", Width, Height, bands);
        Engine::WritePng("tower.painted.png", Width, Height, painted);
    }
    EXPECT_LE(difference.pixelsOverTolerance, 0.005) << "largest channel difference " << difference.maxChannel;
}

TEST(SceneryMeshBuilder, ABandedTowerTakesTwelveTrianglesHoweverTall)
{
    SceneryMeshBuilder built;
    // 300 m at 7 m a band is 42.86, and only whole bands count: 42 bands on four walls plus roof
    // and floor make 170 quads, or 340 triangles.
    built.AddTower({}, {20.0f, 300.0f, 20.0f}, 0.0f, Wall, Windows, Roof, 7.0f);
    SceneryMeshBuilder banded;
    banded.AddBandedTower({}, {20.0f, 300.0f, 20.0f}, 0.0f, Wall, 0, Roof, 7.0f);
    EXPECT_EQ(built.ToMesh("Built")->TriangleCount(), (42u * 4 + 2) * 2);
    const Engine::MeshPtr mesh = banded.ToMesh("Banded");
    // Six faces of two triangles; the height does not enter into it.
    EXPECT_EQ(mesh->TriangleCount(), 12u);
    // The walls count the 42 bands up from the ground; roof and floor have none.
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    // Vertex 0 is at the foot of a wall and vertex 1 at its top, so uv.x climbs from 0 to 42
    // bands.
    EXPECT_EQ(mesh->uv[0].x, 0.0f);
    EXPECT_EQ(mesh->uv[1].x, 42.0f);
    EXPECT_EQ(mesh->uv[1].y, 42.0f);
    // Band colour 0 is stored as 1, which leaves 0 to mean a surface without bands.
    EXPECT_EQ(mesh->uv2[1].x, 1.0f);
    // The four walls take vertices 0 to 15, so 16 is the first one beyond them.
    EXPECT_EQ(mesh->uv2[16].x, 0.0f);
}

} // namespace
} // namespace CodeBase::Logic::Track
