// Pixels from the OpenGL backend under SDL's offscreen driver: a golden image
// of a lit, fogged scene, the front-face rule of the left-handed world, a frame
// kept whole across the driver flush part way through it, and the null backend
// counting the same draws.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/testing/GoldenImage.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <unistd.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

constexpr int Size = 128;

std::filesystem::path GoldenPath()
{
    return std::filesystem::path(SKYPORT_SOURCE_DIR) / "engine/render/testdata/lit_box_fog.png";
}

Object& AddCamera(World& world, Vector3 position, Vector3 lookAt, Color background)
{
    Object* object = world.CreateObject("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition(position);
    object->GetTransform().LookAt(lookAt);
    auto& camera = object->AddComponent<Camera>();
    camera.SetBackgroundColor(background);
    camera.SetFieldOfView(50.0f);
    return *object;
}

Object& AddMesh(
    World& world, const char* name, MeshPtr mesh, MaterialPtr material, Vector3 position, Object* parent = nullptr)
{
    Object* object = world.CreateObject(name, parent);
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshFilter>(std::move(mesh));
    object->AddComponent<MeshRenderer>(std::move(material));
    return *object;
}

// Two frames alike to within rounding; both written out when they are not.
void ExpectSamePicture(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, const char* name)
{
    const ImageDifference difference = Compare(before, after, 3);
    if (difference.pixelsOverTolerance > 0.001) {
        WritePng(std::filesystem::current_path() / (std::string(name) + ".before.png"), Size, Size, before);
        WritePng(std::filesystem::current_path() / (std::string(name) + ".after.png"), Size, Size, after);
    }
    EXPECT_LE(difference.pixelsOverTolerance, 0.001) << "largest channel difference " << difference.maxChannel;
}

// A red box on a checkered plane (its texture read back from a PNG file), lit
// from the upper left and sinking into a blue vertical fog.
void BuildFoggyBox(World& world, const std::filesystem::path& scratch)
{
    const Color sky{0.55f, 0.72f, 0.9f, 1.0f};
    AddCamera(world, {0.0f, 3.0f, -5.0f}, {0.0f, 0.4f, 0.0f}, sky);
    Object* sun = world.CreateObject("Sun");
    sun->GetTransform().SetForward(Vector3{0.5f, -1.0f, 0.7f});
    sun->AddComponent<Light>().SetIntensity(0.9f);

    const auto checker = MakeChecker(64, 8, Color{0.95f, 0.95f, 0.9f, 1.0f}, Color{0.25f, 0.3f, 0.3f, 1.0f});
    std::vector<std::uint8_t> top(checker->Pixels32().size());
    const std::size_t stride = 64 * 4;
    for (int row = 0; row < 64; ++row) // textures run bottom-up, files top-down
        std::copy_n(checker->Pixels32().begin() + static_cast<std::ptrdiff_t>(stride * (63 - row)), stride,
            top.begin() + static_cast<std::ptrdiff_t>(stride * row));
    ASSERT_TRUE(WritePng(scratch / "checker.png", 64, 64, top));
    auto loaded = Texture::Load(scratch / "checker.png");
    ASSERT_TRUE(loaded);

    auto fogged = [&](MaterialPtr material) {
        material->SetFloat("_VerticalFogMin", -3.0f);
        material->SetFloat("_VerticalFogMax", 1.5f);
        material->SetColor("_VerticalFogColor", sky);
        return material;
    };
    auto ground = fogged(MakeMaterial("Skyport/Lit", "Ground"));
    ground->SetMainTexture(loaded);
    AddMesh(world, "Plane", MakePlane(10.0f, 4.0f), ground, {0.0f, 0.0f, 0.0f});
    Object& box = AddMesh(world, "Box", MakeBox({1.0f, 1.0f, 1.0f}),
        fogged(MakeMaterial("Skyport/Lit", "Box", {0.85f, 0.2f, 0.15f, 1.0f})), {0.0f, 0.5f, 0.0f});
    box.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
}

class GlRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetMinimumLevel(LogLevel::Warning);
        auto backend = OpenGl(Size, Size);
        if (!backend)
            GTEST_SKIP() << NoOpenGl();
        _gl = backend.get();
        RenderSystem::Install(world, std::move(backend));
        scratch = std::filesystem::temp_directory_path() / ("skyport-render-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
        Log::SetMinimumLevel(LogLevel::Info);
    }

    World world;
    GlRenderer* _gl = nullptr;
    std::filesystem::path scratch;
};

TEST_F(GlRender, FoggyLitBoxMatchesTheGoldenImage)
{
    BuildFoggyBox(world, scratch);
    world.RunFrames(2);
    const std::vector<std::uint8_t> frame = _gl->ReadPixels();
    ASSERT_EQ(frame.size(), std::size_t(Size * Size * 4));

    ExpectMatchesGoldenImage(frame, Size, Size, GoldenPath(), {6, 0.002});
}

// A quad whose triangles face along (q - p) x (r - p) towards the camera is
// drawn; the same quad facing away is culled. A quad right of the camera shows
// in the right half of the frame (the Z flip does not mirror the world).
TEST_F(GlRender, FrontFacesFollowTheLeftHandedWindingRule)
{
    AddCamera(world, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, Color::Black());
    struct Case {
        const char* name;
        Vector3 center;
        Vector3 facing;
        bool visible;
    };
    const Case cases[] = {
        {"towards the camera, right", {1.2f, 0.0f, 6.0f}, Vector3::Back(), true},
        {"away from the camera, left", {-1.2f, 0.0f, 6.0f}, Vector3::Forward(), false},
    };
    for (const Case& c : cases) {
        auto mesh = std::make_shared<Mesh>(c.name);
        std::vector<std::uint32_t> indices;
        const float h = 0.8f;
        AddQuad(*mesh, indices, c.center + Vector3{-h, -h, 0}, c.center + Vector3{-h, h, 0},
            c.center + Vector3{h, h, 0}, c.center + Vector3{h, -h, 0}, c.facing);
        mesh->SetTriangles(indices);
        AddMesh(world, c.name, mesh, MakeMaterial("Skyport/Unlit", "White"), Vector3::Zero());
    }
    world.RunFrames(1);
    const auto frame = _gl->ReadPixels();
    const Rgba right = PixelAt(frame, Size, Size * 3 / 4, Size / 2);
    const Rgba left = PixelAt(frame, Size, Size / 4, Size / 2);
    EXPECT_EQ(right.r, 255) << "the quad facing the camera, right of it, must be drawn on the right";
    EXPECT_EQ(left.r, 0) << "the quad facing away must be culled";
    EXPECT_EQ(_gl->LastFrame().drawCalls, 2) << "culling happens on the GPU: both are submitted";
}

// The backend hands the driver its queue part way through a frame once enough
// has been drawn; what was drawn before that must stay: here a near red wall of
// many small quads (enough to flush after it, opaque draws go near to far)
// covers the left half, and a white screen behind it, drawn after the flush,
// shows only on the right.
TEST_F(GlRender, WhatIsDrawnBeforeAFlushKeepsItsColourAndDepth)
{
    AddCamera(world, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, Color::Black());
    auto wall = std::make_shared<Mesh>("Wall");
    std::vector<std::uint32_t> indices;
    constexpr int Cells = 100; // 60,000 indices
    const float cell = 4.0f / Cells;
    for (int i = 0; i < Cells; ++i) {
        for (int j = 0; j < Cells; ++j) {
            const Vector3 corner{-4.0f + cell * static_cast<float>(i), -2.0f + cell * static_cast<float>(j), 4.0f};
            AddQuad(*wall, indices, corner, corner + Vector3{0.0f, cell, 0.0f}, corner + Vector3{cell, cell, 0.0f},
                corner + Vector3{cell, 0.0f, 0.0f}, Vector3::Back());
        }
    }
    wall->SetTriangles(indices);
    AddMesh(world, "Wall", wall, MakeMaterial("Skyport/Unlit", "Red", {1.0f, 0.0f, 0.0f, 1.0f}), Vector3::Zero());
    auto screen = std::make_shared<Mesh>("Screen");
    std::vector<std::uint32_t> screenIndices;
    AddQuad(*screen, screenIndices, {-9.0f, -9.0f, 8.0f}, {-9.0f, 9.0f, 8.0f}, {9.0f, 9.0f, 8.0f}, {9.0f, -9.0f, 8.0f},
        Vector3::Back());
    screen->SetTriangles(screenIndices);
    AddMesh(world, "Screen", screen, MakeMaterial("Skyport/Unlit", "White"), Vector3::Zero());

    world.RunFrames(1);
    const auto frame = _gl->ReadPixels();
    const Rgba left = PixelAt(frame, Size, Size / 4, Size / 2);
    const Rgba right = PixelAt(frame, Size, Size * 3 / 4, Size / 2);
    EXPECT_EQ(_gl->LastFrame().drawCalls, 2);
    EXPECT_EQ(left.r, 255) << "the near wall, drawn before the flush, hides the screen drawn after it";
    EXPECT_EQ(left.g, 0);
    EXPECT_EQ(right.r, 255) << "the screen shows beside the wall";
    EXPECT_EQ(right.g, 255);
}

// The same scene drawn by both backends: the same number of draws, and the
// number the scene asks for.
TEST_F(GlRender, NullBackendCountsTheSameDraws)
{
    auto build = [this](World& target) {
        BuildFoggyBox(target, scratch);
        // Two sub-meshes with two materials: two draws.
        auto twoParts = MakeBox({1.0f, 1.0f, 1.0f});
        auto all = twoParts->GetTriangles(0);
        twoParts->SetTriangles({all.begin(), all.begin() + 18}, 0);
        twoParts->SetTriangles({all.begin() + 18, all.end()}, 1);
        Object& parts = AddMesh(target, "Parts", twoParts, MakeMaterial("Skyport/Lit", "A"), {2.0f, 0.5f, 1.0f});
        parts.GetComponent<MeshRenderer>()->SetSharedMaterials(
            {MakeMaterial("Skyport/Lit", "A"), MakeMaterial("Skyport/Transparent", "B", {1, 1, 1, 0.5f})});
        // Behind the camera: culled by both.
        AddMesh(target, "Behind", MakeBox({1, 1, 1}), MakeMaterial("Skyport/Lit", "C"), {0.0f, 3.0f, -20.0f});
        // Disabled renderer and inactive object: not drawn.
        AddMesh(target, "Off", MakeBox({1, 1, 1}), MakeMaterial("Skyport/Lit", "D"), {1.0f, 0.5f, 2.0f})
            .GetComponent<MeshRenderer>()
            ->SetEnabled(false);
        AddMesh(target, "Hidden", MakeBox({1, 1, 1}), MakeMaterial("Skyport/Lit", "E"), {-1.0f, 0.5f, 2.0f})
            .SetActive(false);
        // A particle burst and a trail: one draw each.
        Object* smoke = target.CreateObject("Smoke");
        smoke->GetTransform().SetPosition({-1.5f, 0.5f, 0.0f});
        auto& particles = smoke->AddComponent<ParticleSystem>();
        particles.emission.rateOverTime = 0.0f;
        particles.Emit(12);
        Object* streak = target.CreateObject("Streak");
        auto& trail = streak->AddComponent<TrailRenderer>();
        trail.AddPosition({1.0f, 0.1f, -1.0f});
        streak->GetTransform().SetPosition({1.5f, 0.1f, 1.0f});
    };
    build(world);
    world.RunFrames(1);

    World headless;
    auto& nullSystem = RenderSystem::Install(headless, std::make_unique<NullRenderer>(Size, Size));
    build(headless);
    headless.RunFrames(1);

    // plane + box + two parts + particles + trail
    EXPECT_EQ(_gl->LastFrame().drawCalls, 6);
    EXPECT_EQ(nullSystem.Backend().LastFrame().drawCalls, _gl->LastFrame().drawCalls);
    EXPECT_EQ(nullSystem.Backend().LastFrame().triangles, _gl->LastFrame().triangles);
}

// Batching must not change the picture: the merged meshes carry each
// object's pose, normals and colours, and draw fewer calls.
TEST_F(GlRender, BatchedSceneLooksLikeTheUnbatchedOne)
{
    BuildFoggyBox(world, scratch);
    Object* group = world.CreateObject("Group");
    const MaterialPtr crates = MakeMaterial("Skyport/Lit", "Crates");
    for (int i = 0; i < 4; ++i) {
        Object& crate = AddMesh(world, "Crate", MakeBox({0.6f, 0.6f, 0.6f}, {0.3f, 0.6f, 1.0f, 1.0f}), crates,
            {-2.0f + i * 1.3f, 0.3f, 1.8f}, group);
        crate.GetTransform().SetEulerAngles({0.0f, 20.0f * i, 0.0f});
        crate.GetTransform().SetLocalScale({1.0f, 1.0f + 0.3f * i, i == 3 ? -1.0f : 1.0f}); // the last one mirrored
    }
    world.RunFrames(1);
    const auto before = _gl->ReadPixels();
    const int drawsBefore = _gl->LastFrame().drawCalls;

    ASSERT_EQ(StaticBatching::Combine(*group), 1);
    world.RunFrames(1);
    const auto after = _gl->ReadPixels();
    EXPECT_EQ(_gl->LastFrame().drawCalls, drawsBefore - 3);
    ExpectSamePicture(before, after, "batching");
}

// Nor may merging small draws: placed on the processor, each crate keeps its
// pose (the mirrored one its faces) and its colour, in one draw.
TEST_F(GlRender, MergedDrawsLookLikeTheSeparateOnes)
{
    BuildFoggyBox(world, scratch);
    const MaterialPtr crates = MakeMaterial("Skyport/Lit", "Crates");
    for (int i = 0; i < 4; ++i) {
        Object& crate = AddMesh(world, "Crate", MakeBox({0.6f, 0.6f, 0.6f}, {0.3f, 0.6f, 1.0f - 0.2f * i, 1.0f}),
            crates, {-2.0f + i * 1.3f, 0.3f, 1.8f});
        crate.GetTransform().SetEulerAngles({0.0f, 20.0f * i, 0.0f});
        crate.GetTransform().SetLocalScale({1.0f, 1.0f + 0.3f * i, i == 3 ? -1.0f : 1.0f});
    }
    world.RunFrames(1);
    const auto before = _gl->ReadPixels();
    const int drawsBefore = _gl->LastFrame().drawCalls;

    world.GetSubsystem<RenderSystem>()->Settings().mergeSmallDraws = true;
    world.RunFrames(1);
    const auto after = _gl->ReadPixels();
    EXPECT_EQ(_gl->LastFrame().drawCalls, drawsBefore - 3);
    ExpectSamePicture(before, after, "merging");
}

TEST_F(GlRender, EveryBuiltInShaderCompilesAndDraws)
{
    AddCamera(world, {0.0f, 0.0f, -4.0f}, Vector3::Zero(), Color::Black());
    for (const std::string& name : Shader::BuiltInNames())
        AddMesh(world, name.c_str(), MakeBox({1, 1, 1}), MakeMaterial(name.c_str(), name.c_str()), Vector3::Zero());
    LogCapture log;
    world.RunFrames(1);
    EXPECT_EQ(_gl->LastFrame().drawCalls, static_cast<int>(Shader::BuiltInNames().size())) << log.Text();
    EXPECT_FALSE(log.Contains("compile")) << log.Text();
    EXPECT_FALSE(log.Contains("link")) << log.Text();
}

// The fill strip and the ramp deck, seen from straight ahead through an
// orthographic camera (10 m tall frame, so 12.8 px per metre) with flat white
// light, paint exactly the colours their properties name.
TEST_F(GlRender, StripAndDeckShadersPaintFromTheirProperties)
{
    Object& camera = AddCamera(world, Vector3::Zero(), {0.0f, 0.0f, 1.0f}, Color::Black());
    camera.GetComponent<Camera>()->SetOrthographic(true);
    camera.GetComponent<Camera>()->SetOrthographicSize(5.0f);
    RenderSystem& system = *world.GetSubsystem<RenderSystem>();
    system.Settings().ambientLight = Color::White();
    system.Settings().fallbackLight.intensity = 0.0f;

    // A 4 x 10 m quad with uv = (across, along) in metres, uv2.x = half width.
    auto MakeStrip = [](float x, bool metres) {
        auto mesh = std::make_shared<Mesh>("Strip");
        std::vector<std::uint32_t> indices;
        AddQuad(*mesh, indices, {x - 2, -5, 5}, {x - 2, 5, 5}, {x + 2, 5, 5}, {x + 2, -5, 5}, Vector3::Back());
        if (metres) {
            mesh->uv = {{-2, 0}, {-2, 10}, {2, 10}, {2, 0}};
            mesh->uv2.assign(4, Vector2{2, 0});
        }
        mesh->SetTriangles(indices);
        return mesh;
    };
    auto fill = MakeMaterial("Skyport/FillStrip", "DriftZone", Color::Blue());
    fill->SetColor("_FillColor", Color::Red());
    fill->SetFloat("_FillValue", 0.5f);
    AddMesh(world, "Zone", MakeStrip(-2.5f, false), fill, Vector3::Zero());

    auto deck = MakeMaterial("Skyport/RampDeck", "Deck", Color{0.5f, 0.5f, 0.5f, 1.0f});
    deck->SetFloat("_DeckLength", 10.0f);
    deck->SetFloat("_StripeCount", 3.0f);
    deck->SetColor("_StripeColor", Color::Red());
    deck->SetColor("_StripeAltColor", Color::Green());
    deck->SetFloat("_ArrowCount", 1.0f);
    deck->SetColor("_ArrowColor", Color::Blue());
    deck->SetFloat("_ArrowWidth", 2.0f);
    AddMesh(world, "Deck", MakeStrip(2.5f, true), deck, Vector3::Zero());
    world.RunFrames(1);
    const auto frame = _gl->ReadPixels();

    struct Probe {
        const char* what;
        int x, y; // pixel, top row 0
        Rgba expected;
    };
    const Probe probes[] = {
        {"strip below the fill value", 32, 96, {255, 0, 0, 255}},
        {"strip beyond the fill value", 32, 32, {0, 0, 255, 255}},
        {"deck centre", 96, 102, {128, 128, 128, 255}},
        {"outer stripe band (in from the edge 0..0.15 m)", 71, 102, {255, 0, 0, 255}},
        {"second stripe band (0.15..0.30 m)", 73, 102, {0, 255, 0, 255}},
        {"arrow tip near the deck's end", 96, 18, {0, 0, 255, 255}},
        {"beside the arrow", 110, 18, {128, 128, 128, 255}},
    };
    for (const Probe& p : probes) {
        const Rgba actual = PixelAt(frame, Size, p.x, p.y);
        EXPECT_NEAR(actual.r, p.expected.r, 2) << p.what;
        EXPECT_NEAR(actual.g, p.expected.g, 2) << p.what;
        EXPECT_NEAR(actual.b, p.expected.b, 2) << p.what;
    }
}

} // namespace
