// Looks at the track: the authored start of each location followed by a
// part with a jump ramp, and a synthetic chain with curbs, a ramp and
// borders for the ramp seen from the side, drawn by the OpenGL backend under SDL's offscreen driver
// at the phone's 540 x 960 in each location's scenery, after the mesh merge.
// The frames are written beside the test binary (track-shots/) for a look;
// where a golden image is committed under track/testdata they must match it.
// SKYPORT_UPDATE_GOLDEN=1 rewrites the goldens.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/testing/RenderTesting.h"
#include "track/EnvironmentLibrary.h"
#include "track/FeatureTesting.h"
#include "track/LocationEnvironment.h"
#include "track/SkyCityEnvironment.h"
#include "track/TestTrackLocation.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFeatureTesting.h"
#include "track/TrackRaceFeatures.h"
#include "track/TrackStaticBatching.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Vector3;

constexpr int Width = 540;
constexpr int Height = 960;

// A start straight with a ramp, a right-left bend and a straight, all curbed.
std::string Parts(const char* material)
{
    const std::string surface = std::string(R"("surface": {"blockLength": 4, "material": {"name": ")") + material
        + R"(", "shader": "Skyport/Lit", "color": "#3d434f"}})";
    return surface;
}

class TrackSceneryShotTest : public Testing::FeatureWorldTest {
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

    RaceTrack BuildTrack(Data::LocationType location)
    {
        if (!authored.empty()) {
            TrackBuilder builder = Build(authored, authoredWidth, authoredBorders);
            return builder.BuildPath().BuildStartPosition().Result();
        }
        const std::string road = location == Data::LocationType::SkyCity ? "TrackRoad" : "Sea Port Ground";
        const std::string curbs = R"("curbs": [{}])";
        const std::string borders = R"("borders": [{"side": -1}, {"side": 1}])";
        const bool city = location == Data::LocationType::SkyCity;
        const std::string scenery = city ? R"("scenery": [{"kind": "lamps", "side": 0, "every": 24, "offset": 0.6},
                 {"kind": "towers", "side": 1, "from": 0.2, "to": 0.9, "every": 60, "height": 30},
                 {"kind": "towers", "side": -1, "from": 0.5, "to": 0.9, "every": 70, "height": 55},
                 {"kind": "billboard", "at": 70, "side": -1, "offset": 3}])"
                                         : R"("scenery": [{"kind": "lamps", "side": 0, "every": 24, "offset": 0.6},
                 {"kind": "containers", "at": 75, "side": 1, "offset": 2, "count": 18},
                 {"kind": "containers", "at": 30, "side": -1, "offset": 2, "count": 9},
                 {"kind": "billboard", "at": 60, "side": -1, "offset": 3}])";
        const std::string props
            = R"("props": [{"kind": "markings", "lines": 1, "width": 0, "lineWidth": 0.25, "gap": 0.3}])";
        Define("Test/RampStraight",
            R"({"kind": "start", "road": {"width": 20, "segments": [{"straight": 90}], )" + Parts(road.c_str()) + "}, "
                + curbs + ", " + borders + ", " + scenery + ", " + props
                + R"(, "ramps": [{"distance": 46, "span": [0.3, 0.7], "boost": true}]})");
        Define("Test/Bend",
            R"({"kind": "race", "road": {"width": 20, "segments": [{"straight": 20},
            {"arc": 45, "angle": 45, "bank": 4}, {"arc": 45, "angle": -45, "bank": 0}, {"straight": 20}], )"
                + Parts(road.c_str()) + "}, " + curbs + ", " + borders + ", " + scenery + "}");
        Define("Test/Straight",
            R"({"kind": "finish", "road": {"width": 20, "segments": [{"straight": 60}], )" + Parts(road.c_str()) + "}, "
                + curbs + "}");
        TrackBuilder builder = Build({"Test/RampStraight", "Test/Bend", "Test/Straight"}, 20.0f, true);
        return builder.BuildPath().BuildStartPosition().Result();
    }

    void Look(Data::LocationType location, const char* environmentPath, const char* name,
        const Vector3& eye = Vector3(0.0f, 11.0f, 12.0f), const Vector3& target = Vector3(0.0f, 0.0f, 62.0f))
    {
        Engine::Object* cameraObject = world.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->GetTransform().SetPosition(eye);
        cameraObject->GetTransform().LookAt(target);
        auto& camera = cameraObject->AddComponent<Engine::Camera>();
        camera.SetFieldOfView(62.0f);
        camera.SetClipPlanes(0.3f, 3000.0f);
        Engine::Object* sun = world.CreateObject("Sun");
        sun->GetTransform().SetForward(Vector3(0.45f, -1.0f, 0.6f));
        sun->AddComponent<Engine::Light>().SetIntensity(1.0f);

        const RaceTrack track = BuildTrack(location);
        Engine::Random random(3);
        EnvironmentLibrary environments(database, random, 4096);
        auto scenery = environments.Load(environmentPath);
        ASSERT_NE(scenery, nullptr);
        Engine::Object* made = world.Instantiate(*scenery, world.CreateObject("Environment"));
        auto* environment = made->GetComponent<ILocationEnvironment>();
        ASSERT_NE(environment, nullptr);
        world.RunFrames(1);
        environment->Initialize(track, 1, {});
        TrackStaticBatching::Merge(*track.Container(), location);
        world.RunFrames(2);
        const std::vector<std::uint8_t> frame = _gl->ReadPixels();
        ASSERT_EQ(frame.size(), std::size_t(Width) * Height * 4);

        const std::filesystem::path shots = std::filesystem::current_path() / "track-shots";
        std::filesystem::create_directories(shots);
        ASSERT_TRUE(Engine::WritePng(shots / (std::string(name) + ".png"), Width, Height, frame));
        const std::filesystem::path golden
            = std::filesystem::path(SKYPORT_SOURCE_DIR) / "track/testdata" / (std::string(name) + ".png");
        if (std::getenv("SKYPORT_UPDATE_GOLDEN") != nullptr) {
            std::filesystem::create_directories(golden.parent_path());
            ASSERT_TRUE(Engine::WritePng(golden, Width, Height, frame));
            return;
        }
        auto expected = Engine::Texture::Load(golden);
        if (!expected)
            return; // no golden committed for this scene yet
        std::vector<std::uint8_t> topDown(frame.size());
        const std::size_t stride = Width * 4;
        for (int row = 0; row < Height; ++row)
            std::copy_n(expected->Pixels32().begin() + static_cast<std::ptrdiff_t>(stride * (Height - 1 - row)), stride,
                topDown.begin() + static_cast<std::ptrdiff_t>(stride * row));
        const auto difference = Engine::Testing::Compare(frame, topDown, 8);
        EXPECT_LE(difference.pixelsOverTolerance, 0.005) << "see " << (shots / name).string() << ".png";
    }

    Engine::GlRenderer* _gl = nullptr;
    std::vector<std::string> authored; // resource paths of real parts to look at instead
    float authoredWidth = 20.0f;
    bool authoredBorders = true;

    // The race features too: drift zones and the bonus parts' coin rings.
    void WithRaceFeatures() { TrackRaceFeatures::Register(features, services); }
    TrackFeatureServices services = TrackFeatureServices::WithTemplates(Testing::ShippedTemplates());
};

// The chase camera just past the start arch: the start's road, and the jump
// ramp of the part after it down the road.
const Vector3 GridEye(0.0f, 5.5f, 78.0f);
const Vector3 GridTarget(0.0f, 0.8f, 138.0f);

// A regular race's look from level 22 on: the 20 m road, no walls.
TEST_F(TrackSceneryShotTest, SkyCity)
{
    authored = {"Track/Parts/SkyCity/Start", "Track/Parts/SkyCity/Easy3", "Track/Parts/SkyCity/Finish"};
    authoredBorders = false;
    Look(Data::LocationType::SkyCity, "Track/Environments/SkyCity", "skycity_start", GridEye, GridTarget);
}

TEST_F(TrackSceneryShotTest, Port)
{
    authored = {"Track/Parts/Port/Start", "Track/Parts/Port/Easy7", "Track/Parts/Port/Finish"};
    authoredWidth = 22.0f;
    authoredBorders = false;
    Look(Data::LocationType::Port, "Track/Environments/SeaPort", "port_start", GridEye, GridTarget);
}

// A platform bonus from above its kicker: the gap, the coin rings round the
// cones on the landing, the finish arch beyond.
TEST_F(TrackSceneryShotTest, SkyCityPlatformBonus)
{
    WithRaceFeatures();
    authored = {"Track/Parts/SkyCity/Start", "Track/Parts/SkyCity/BonusPlatform0", "Track/Parts/SkyCity/Finish"};
    authoredWidth = 19.5f;
    Look(Data::LocationType::SkyCity, "Track/Environments/SkyCity", "skycity_platform_bonus",
        Vector3(0.0f, 30.0f, 250.0f), Vector3(0.0f, 0.0f, 330.0f));
}

// A viewer for authored parts: SKYPORT_SHOT_PARTS="Track/Parts/Start,Track/Parts/Straight,..."
// (and SKYPORT_SHOT_LOCATION=Port for the sea, SKYPORT_SHOT_CAMERA="x,y,z,tx,ty,tz" for the
// eye and the point it looks at, SKYPORT_SHOT_WIDTH for the imposed width) writes
// track-shots/authored.png.
TEST_F(TrackSceneryShotTest, AuthoredPartsWhenAsked)
{
    const char* list = std::getenv("SKYPORT_SHOT_PARTS");
    if (list == nullptr || std::getenv("SKYPORT_UPDATE_GOLDEN") != nullptr)
        GTEST_SKIP() << "set SKYPORT_SHOT_PARTS to look at authored parts";
    std::string paths = list;
    for (std::size_t start = 0; start < paths.size();) {
        const std::size_t comma = std::min(paths.find(',', start), paths.size());
        authored.push_back(paths.substr(start, comma - start));
        start = comma + 1;
    }
    const char* where = std::getenv("SKYPORT_SHOT_LOCATION");
    const bool port = where != nullptr && std::string(where) == "Port";
    Vector3 eye(0.0f, 11.0f, 12.0f);
    Vector3 target(0.0f, 0.0f, 62.0f);
    if (const char* camera = std::getenv("SKYPORT_SHOT_CAMERA")) {
        float v[6] = {};
        if (std::sscanf(camera, "%f,%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) == 6) {
            eye = Vector3(v[0], v[1], v[2]);
            target = Vector3(v[3], v[4], v[5]);
        }
    }
    if (const char* width = std::getenv("SKYPORT_SHOT_WIDTH"))
        authoredWidth = std::strtof(width, nullptr);
    WithRaceFeatures();
    Look(port ? Data::LocationType::Port : Data::LocationType::SkyCity,
        port ? "Track/Environments/SeaPort" : "Track/Environments/SkyCity", "authored", eye, target);
}

TEST_F(TrackSceneryShotTest, RampFromTheSide)
{
    Look(Data::LocationType::SkyCity, "Track/Environments/SkyCity", "ramp_side", Vector3(-9.0f, 2.8f, 68.0f),
        Vector3(-1.0f, 1.2f, 53.0f));
}

} // namespace
} // namespace CodeBase::Logic::Track
