// Looks at a trial track in the sky: the road over drifting clouds, the ring
// of distant clouds and the relief ground far below, drawn by the OpenGL
// backend under SDL's offscreen driver at the phone's 540 x 960. The frame is
// written beside the test binary (sky-shots/) for a look and must match
// trials/testdata/sky_track.png; SKYPORT_UPDATE_GOLDEN=1 rewrites it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/testing/GoldenImage.h"
#include "engine/render/testing/RenderTesting.h"
#include "track/EnvironmentLibrary.h"
#include "track/FeatureTesting.h"
#include "track/ILocationEnvironment.h"
#include "track/TrackStaticBatching.h"
#include "trials/SkyEnvironmentTemplate.h"

namespace CodeBase::Logic::Trials {
namespace {

using Engine::Vector3;

constexpr int Width = 540;
constexpr int Height = 960;

class SkyTrackShotTest : public Track::Testing::FeatureWorldTest {
protected:
    void SetUp() override
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
        auto backend = Engine::Testing::OpenGl(Width, Height);
        if (!backend)
            GTEST_SKIP() << "no OpenGL 3.3 context";
        _gl = backend.get();
        Engine::RenderSystem::Install(world, std::move(backend));
    }
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    Engine::GlRenderer* _gl = nullptr;
};

TEST_F(SkyTrackShotTest, ARoadOverTheClouds)
{
    Engine::Object* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Off the road's left edge and a little below it: the pillars carrying
    // the road down into the clouds.
    cameraObject->GetTransform().SetPosition({-60.0f, 6.0f, 20.0f});
    cameraObject->GetTransform().LookAt({10.0f, -40.0f, 160.0f});
    auto& camera = cameraObject->AddComponent<Engine::Camera>();
    camera.SetFieldOfView(62.0f);
    camera.SetClipPlanes(0.3f, 1500.0f); // the race cameras' lens; the sky asks for more
    Engine::Object* sun = world.CreateObject("Sun");
    sun->GetTransform().SetForward(Vector3(0.45f, -1.0f, 0.6f));
    sun->AddComponent<Engine::Light>().SetIntensity(1.0f);

    // A road of its own, without the city parts' towers: a trial track
    // stands on nothing but its pillars.
    const std::string surface
        = R"("surface": {"blockLength": 4, "material": {"name": "TrackRoad", "shader": "Skyport/Lit", "color": "#3d434f"}})";
    Define("Test/SkyStart", R"({"kind": "start", "road": {"width": 20, "segments": [{"straight": 180}], )" + surface
            + R"(}, "curbs": [{}]})");
    Define("Test/SkyBend", R"({"kind": "race", "road": {"width": 20, "segments": [{"arc": 120, "angle": 60, "bank": 4},
        {"arc": 120, "angle": -60, "bank": 0}, {"straight": 60}], )" + surface + R"(}, "curbs": [{}]})");
    Define("Test/SkyFinish", R"({"kind": "finish", "road": {"width": 20, "segments": [{"straight": 120}], )" + surface
            + R"(}, "curbs": [{}]})");
    Track::TrackBuilder builder = Build({"Test/SkyStart", "Test/SkyBend", "Test/SkyFinish"}, 20.0f);
    const Track::RaceTrack track = builder.BuildPath().BuildStartPosition().Result();
    Engine::Random random(3);
    Track::EnvironmentLibrary environments(database, random, 4096);
    environments.AddKind(std::string(SkyEnvironmentTemplate::Kind), &SkyEnvironmentTemplate::Parse);
    auto scenery = environments.Load("Track/Environments/Sky");
    ASSERT_NE(scenery, nullptr);
    Engine::Object* made = world.Instantiate(*scenery, world.CreateObject("Environment"));
    auto* environment = made->GetComponent<Track::ILocationEnvironment>();
    ASSERT_NE(environment, nullptr);
    // As in a race: the scenery meets the track first, the meshes are merged later.
    environment->Initialize(track, 1, {});
    Track::TrackStaticBatching::Merge(*track.Container(), Data::LocationType::SkyCity);
    world.RunFrames(2);

    const std::vector<std::uint8_t> frame = _gl->ReadPixels();
    ASSERT_EQ(frame.size(), std::size_t(Width) * Height * 4);
    const std::filesystem::path shots = std::filesystem::current_path() / "sky-shots";
    std::filesystem::create_directories(shots);
    ASSERT_TRUE(Engine::WritePng(shots / "sky_track.png", Width, Height, frame));
    Engine::Testing::ExpectMatchesGoldenImage(frame, Width, Height,
        std::filesystem::path(SKYPORT_SOURCE_DIR) / "trials/testdata/sky_track.png", {8, 0.005});
}

} // namespace
} // namespace CodeBase::Logic::Trials
