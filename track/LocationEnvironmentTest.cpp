/*
 * Checks the scenery holder against the real environment files, then the sky city, port and cloud
 * pieces more closely. The fixture wires a holder to a recording factory, which loads scenery
 * through the library and puts it below the holder's object, so tests can tell reuse from a new
 * creation by the recorded names. Some tests build a separate local world so that nothing from the
 * fixture's scene takes part. Effects that need time are checked after running frames by hand.
 */
#include "track/LocationEnvironment.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/base/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "track/CloudsRotation.h"
#include "track/EnvironmentLibrary.h"
#include "track/ITrackFactory.h"
#include "track/IslandSpawn.h"
#include "track/RaceTrack.h"
#include "track/SeaPortEnvironment.h"
#include "track/SeaPortWater.h"
#include "track/SkyCityEnvironment.h"
#include "track/TestTrackLocation.h"
#include "track/TrackFactory.h"
#include "track/TrackTesting.h"
#include "track/TrackPath.h"
#include "track/TrackStartPosition.h"
#include "track/WaterSplash.h"
#include "track/WaterSplashSystem.h"

namespace CodeBase::Logic::Track {
namespace {

using Engine::Color;
using Engine::Vector3;

// Creates scenery from the real environment files and writes down what it did.
class SceneryFactory final : public ITrackFactory {
public:
    explicit SceneryFactory(EnvironmentLibrary& library)
        : _library(library)
    {
    }
    // The holder asks a factory for scenery only, so the track and location calls throw to make
    // any other use fail the test at once.
    RaceTrack CreateTrack(std::optional<int>) override { throw std::logic_error("not here"); }
    RaceTrack CreateTrack(const TrackProfile&) override { throw std::logic_error("not here"); }
    RaceTrack CreateTrack(ITrackLocation&, int) override { throw std::logic_error("not here"); }
    ITrackLocation& LocationFor(Data::LocationType) const override { throw std::logic_error("not here"); }
    ILocationEnvironment* CreateEnvironment(Engine::Object& root, ITrackLocation& location) override
    {
        // Recorded before loading, so an attempt counts even if the library has nothing there.
        // Reused scenery adds no entry, which is how a test sees that it was kept.
        created.push_back(location.Environment());
        const auto scenery = _library.Load(location.Environment());
        Engine::Object* made = scenery ? root.GetWorld().Instantiate(*scenery, &root) : nullptr;
        return made ? made->GetComponent<ILocationEnvironment>() : nullptr;
    }
    std::vector<std::string> created;

private:
    EnvironmentLibrary& _library;
};

// The order of the members matters: the library needs the database and the random generator, the
// factory needs the library, and the holder needs the world. The constructor body runs after all
// of them.
class LocationEnvironmentTest : public ::testing::Test {
protected:
    LocationEnvironmentTest()
    {
        skyCity.EnvironmentTemplate = "Track/Environments/SkyCity";
        port.EnvironmentTemplate = "Track/Environments/SeaPort";
        Engine::Object* cameraObject = world.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = &cameraObject->AddComponent<Engine::Camera>();
        holder.SetDependencies(factory);
    }

    // Only the finish differs between these tracks: the path is built from an empty list and the
    // start is at the origin, so position checks depend on the finish alone.
    RaceTrack TrackFinishingAt(const Vector3& finish)
    {
        auto path = std::make_shared<TrackPath>(TrackPathBuilder({}, Vector3::Zero()).Build());
        auto start = std::make_shared<TrackStartPosition>(path, Vector3::Zero(), 1);
        return RaceTrack(world.CreateObject("Track")->GetHandle(), path, start, finish, TrackOptions());
    }

    Engine::World world;
    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    Engine::Random random{7};
    EnvironmentLibrary library{database, random, 4096};
    SceneryFactory factory{library};
    LocationEnvironment& holder = world.CreateObject("Environment")->AddComponent<LocationEnvironment>();
    TestTrackLocation skyCity;
    TestTrackLocation port;
    Engine::Camera* camera = nullptr;
};

// The city is expected 350 m below the finish and 80 m before it along z. A finish at (0, 10, 900)
// therefore puts it at y -340 and z 820, one at (0, -4, 1200) at y -354 and z 1120.
TEST_F(LocationEnvironmentTest, TwoSkyCityRacesKeepTheSceneryAndMoveTheCityBelowEachFinish)
{
    holder.Initialize(TrackFinishingAt(Vector3(0, 10, 900)), skyCity, 3, {});
    auto* first = dynamic_cast<SkyCityEnvironment*>(holder.Current());
    ASSERT_NE(first, nullptr);
    world.RunFrames(1);
    EXPECT_NEAR(first->City()->GetTransform().Position().y, 10.0f - 350.0f, 1e-3f);
    EXPECT_NEAR(first->City()->GetTransform().Position().z, 900.0f - 80.0f, 1e-3f);
    const Color firstSky = camera->BackgroundColor();

    // No frame runs between this call and the checks after it, so the city's move and the new sky
    // must be done by Initialize itself.
    holder.Initialize(TrackFinishingAt(Vector3(0, -4, 1200)), skyCity, 7, {});
    EXPECT_EQ(holder.Current(), first) << "the same scenery, only re-initialised";
    EXPECT_EQ(factory.created.size(), 1u);
    EXPECT_NEAR(first->City()->GetTransform().Position().z, 1120.0f, 1e-3f);
    EXPECT_NE(camera->BackgroundColor().r, firstSky.r) << "level 7 has the second sky";
    EXPECT_EQ(camera->GetDepthTextureMode(), Engine::DepthTextureMode::None);

    // The fog follows the city's height in the sky's colour, on the scenery's own material copy.
    const Engine::MaterialPtr& fog = first->RuntimeMaterial();
    ASSERT_NE(fog, nullptr);
    // The fog range hangs on the city's height of -354 (finish -4 less 350): from -504, 150 m
    // below it, to -4, 350 m above it, which is the finish's own height.
    EXPECT_FLOAT_EQ(fog->GetFloat("_VerticalFogMin"), -354.0f - 150.0f);
    EXPECT_FLOAT_EQ(fog->GetFloat("_VerticalFogMax"), -354.0f + 350.0f);
    EXPECT_FLOAT_EQ(fog->GetColor("_VerticalFogColor").g, camera->BackgroundColor().g);
}

// The camera sees a part of the city at a time; the renderer can leave out
// the rest only if the city comes in blocks that each stand in one part.
TEST_F(LocationEnvironmentTest, TheCityIsBuiltInCompactBlocks)
{
    holder.Initialize(TrackFinishingAt(Vector3(0, 10, 900)), skyCity, 3, {});
    auto* city = dynamic_cast<SkyCityEnvironment*>(holder.Current());
    ASSERT_NE(city, nullptr);
    int blocks = 0;
    std::size_t vertices = 0;
    for (Engine::Transform* child : city->City()->GetTransform().Children()) {
        if (child->GetObject().Name() != "Block")
            continue;
        const Engine::MeshPtr mesh = child->GetObject().GetComponent<Engine::MeshFilter>()->SharedMesh();
        ++blocks;
        vertices += mesh->vertices.size();
        // The city is 1,800 m across.
        EXPECT_LT(mesh->bounds.Size().x, 600.0f) << blocks;
        EXPECT_LT(mesh->bounds.Size().z, 600.0f) << blocks;
    }
    // Nine blocks, each under 600 m in x and z, could not cover 1,800 by 1,800 m, so a full city
    // needs more.
    EXPECT_GT(blocks, 9);
    EXPECT_GE(vertices, 420u * 24) << "every tower of the city is still there, six faces of four corners";
}

TEST_F(LocationEnvironmentTest, ChangingLocationCleansUpAndDestroysTheOldSceneryFirst)
{
    holder.Initialize(TrackFinishingAt(Vector3::Zero()), skyCity, 1, {});
    // A handle is kept instead of a pointer because the object should be gone by the check below,
    // and a handle can still be asked then.
    Engine::Handle<Engine::Object> old = holder.Current()->EnvironmentObject()->GetHandle();
    holder.Initialize(TrackFinishingAt(Vector3::Zero()), port, 1, {});
    world.FlushDestroyed();
    EXPECT_FALSE(old.Get());
    ASSERT_NE(dynamic_cast<SeaPortEnvironment*>(holder.Current()), nullptr);
    EXPECT_EQ(factory.created, (std::vector<std::string>{skyCity.EnvironmentTemplate, port.EnvironmentTemplate}));
    const Vector3 at = holder.Current()->EnvironmentObject()->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.z, 300.0f);
}

TEST_F(LocationEnvironmentTest, TheTrackFactoryMakesTheSceneryTheLocationNames)
{
    Testing::FakeProgressService progress;
    TrackFactory real(
        [this](Data::LocationType) -> ITrackLocation& { return skyCity; }, nullptr, progress, world, nullptr, random);
    Engine::Object* root = world.CreateObject("Root");
    EXPECT_EQ(real.CreateEnvironment(*root, skyCity), nullptr) << "no scenery source yet";
    real.SetEnvironments([this](const std::string& path) { return library.Load(path); });
    EXPECT_NE(dynamic_cast<SkyCityEnvironment*>(real.CreateEnvironment(*root, skyCity)), nullptr);
    TestTrackLocation nowhere;
    nowhere.EnvironmentTemplate = "Track/Environments/Nowhere";
    Engine::LogCapture log;
    EXPECT_EQ(real.CreateEnvironment(*root, nowhere), nullptr);
    EXPECT_TRUE(log.Contains("no scenery at 'Track/Environments/Nowhere'"));

    // A location naming no scenery has none, and that is no fault.
    Engine::LogCapture quiet;
    // The capture above opened after the warning about the missing scenery, so only what the bare
    // location causes can end up in it.
    TestTrackLocation bare;
    EXPECT_EQ(real.CreateEnvironment(*root, bare), nullptr);
    // The holder works through the fixture's factory, not through `real`, so this covers its own
    // handling of an empty scenery name: it does not call the factory at all.
    holder.Initialize(TrackFinishingAt(Vector3::Zero()), bare, 1, {});
    EXPECT_EQ(holder.Current(), nullptr);
    EXPECT_TRUE(quiet.Text().empty()) << quiet.Text();
}

// Five colours of five levels each make a cycle of 25: levels 1 to 5 show the first, 6 the second,
// 25 the fifth, and 26 starts over. Levels of 0 and below take the first colour. The red channel
// alone tells the five apart.
TEST(SkyCityEnvironment, TheSkyTakesANewColourEveryFiveLevelsAndCycles)
{
    Engine::World world;
    const std::vector<Color> colors{
        Color(0, 0, 0, 1), Color(0.25f, 0, 0, 1), Color(0.5f, 0, 0, 1), Color(0.75f, 0, 0, 1), Color(1, 0, 0, 1)};
    auto& sky = world.CreateObject("Sky")->AddComponent<SkyCityEnvironment>(colors, nullptr, nullptr);
    const std::pair<int, float> cases[]
        = {{1, 0.0f}, {5, 0.0f}, {6, 0.25f}, {25, 1.0f}, {26, 0.0f}, {0, 0.0f}, {-9, 0.0f}};
    for (const auto& [level, red] : cases)
        EXPECT_FLOAT_EQ(sky.SkyColorFor(level).r, red) << level;
    EXPECT_THROW(SkyCityEnvironment({}, nullptr, nullptr), std::invalid_argument);
}

// The empty list, the missing list and an unknown kind each fail while the text is read, before a
// scenery object is made. A port needs nothing besides its kind.
TEST(EnvironmentLibrary, ASkyWithoutColoursIsRefusedWhenLoaded)
{
    EXPECT_THROW(EnvironmentLibrary::Read("Test/Sky", R"({"kind": "skyCity", "skyColors": []})"), Engine::AssetError);
    EXPECT_THROW(EnvironmentLibrary::Read("Test/Sky", R"({"kind": "skyCity"})"), Engine::AssetError);
    EXPECT_THROW(EnvironmentLibrary::Read("Test/Sky", R"({"kind": "moon"})"), Engine::AssetError);
    EXPECT_NO_THROW(EnvironmentLibrary::Read("Test/Sea", R"({"kind": "seaPort"})"));
}

// --- the Port's pieces ----------------------------------------------------------------------------

class SeaPortTest : public LocationEnvironmentTest {
protected:
    SeaPortEnvironment& Port(const EnvironmentCars& cars)
    {
        holder.Initialize(TrackFinishingAt(Vector3::Zero()), port, 1, cars);
        return *dynamic_cast<SeaPortEnvironment*>(holder.Current());
    }
    WaterSplashSystem& SplashesOf(SeaPortEnvironment& sea)
    {
        return *sea.GetObject()->GetComponentInChildren<WaterSplashSystem>();
    }
};

// The tenth of a second falls between the third and the eighth frame, so the checks stand on
// either side of it. The second car exists from the start but is not handed over at first; one
// splash, not two, shows that the list given decides and not a search of the scene.
TEST_F(SeaPortTest, SplashesFollowTheRacesCarsFromATenthOfASecondAfterInitialisation)
{
    Engine::Object* car = world.CreateObject("Car"); // anywhere in the scene: the race hands its cars over
    Engine::Object* late = world.CreateObject("Late car");
    SeaPortEnvironment& sea = Port({car->GetHandle()});
    WaterSplashSystem& splashes = SplashesOf(sea);
    world.RunFrames(3);
    EXPECT_FALSE(splashes.IsInitialized());
    EXPECT_TRUE(splashes.Splashes().empty());
    world.RunFrames(5);
    ASSERT_TRUE(splashes.IsInitialized());
    ASSERT_EQ(splashes.Splashes().size(), 1u);
    (void)late;

    // Initialising again rebuilds; cleaning up removes them.
    holder.Initialize(TrackFinishingAt(Vector3::Zero()), port, 2, {car->GetHandle(), late->GetHandle()});
    // The location is unchanged, so the scenery was kept and the references to it and its splashes
    // are still valid. Eight frames are enough for the delay to pass again.
    world.RunFrames(8);
    EXPECT_EQ(splashes.Splashes().size(), 2u);
    sea.Cleanup();
    world.FlushDestroyed();
    EXPECT_FALSE(splashes.IsInitialized());
    EXPECT_TRUE(splashes.Splashes().empty());
}

TEST_F(SeaPortTest, ASplashPlaysOnlyWhileItsCarIsGoingUnder)
{
    Engine::World local;
    Engine::Object* car = local.CreateObject("Car");
    Engine::Object* spray = local.CreateObject("Splash");
    auto& particles = spray->AddComponent<Engine::ParticleSystem>();
    // Off, so that the particles start only when the splash starts them.
    particles.main.playOnAwake = false;
    auto& splash = spray->AddComponent<WaterSplash>();
    splash.MonitorPosition(); // no car yet: nothing
    splash.Construct(car);
    const std::pair<float, bool> heights[]
        = {{0.0f, false}, {-1.6f, false}, {-1.7f, true}, {-9.9f, true}, {-10.0f, false}, {-30.0f, false}};
    for (const auto& [y, plays] : heights) {
        car->GetTransform().SetPosition(Vector3(4.0f, y, 12.0f));
        splash.MonitorPosition();
        EXPECT_EQ(splash.IsPlaying(), plays) << y;
        EXPECT_EQ(particles.IsPlaying(), plays) << y;
        EXPECT_EQ(spray->GetTransform().Position(), Vector3(4.0f, -3.0f, 12.0f));
    }
}

// The limit is strict: 2048 still gives the simple material, 2049 the deep one along with the
// camera's depth texture. Each case has its own world and camera, so the depth mode set by one
// cannot carry into the other.
TEST_F(SeaPortTest, TheWaterPicksItsLookByTheDevicesMemory)
{
    for (const auto& [memory, depth] : {std::pair{2048, false}, std::pair{2049, true}}) {
        Engine::World local;
        Engine::Object* cameraObject = local.CreateObject("Camera");
        auto& view = cameraObject->AddComponent<Engine::Camera>();
        auto deep = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Lit"), "Deep");
        auto simple = std::make_shared<Engine::Material>(Engine::Shader::Find("Skyport/Lit"), "Simple");
        Engine::Object* water = local.CreateObject("Water");
        auto& renderer = water->AddComponent<Engine::MeshRenderer>();
        water->AddComponent<SeaPortWater>(deep, simple, memory);
        local.RunFrames(1);
        EXPECT_EQ(renderer.SharedMaterial(), depth ? deep : simple) << memory;
        EXPECT_EQ(view.GetDepthTextureMode(), depth ? Engine::DepthTextureMode::Depth : Engine::DepthTextureMode::None);
    }
}

TEST_F(SeaPortTest, IslandsRingThePortAndShipsLieAtABerth)
{
    SeaPortEnvironment& sea = Port({});
    Engine::Object* islands = &sea.GetObject()->GetTransform().Find("Islands")->GetObject();
    ASSERT_EQ(islands->GetTransform().ChildCount(), 10u);
    for (Engine::Transform* island : islands->GetTransform().Children()) {
        const Vector3 p = island->LocalPosition();
        // The ring is an ellipse squeezed to 0.8 in x, and dividing x by that makes it round
        // again. An island at x 560, z 0 gives 560 / 0.8 = 700, inside the accepted 699 to 1101.
        const float r = std::sqrt(p.x * p.x / (0.8f * 0.8f) + p.z * p.z);
        EXPECT_GE(r, 699.0f);
        EXPECT_LE(r, 1101.0f);
        EXPECT_GE(island->LocalScale().x, 3.0f);
        EXPECT_LE(island->LocalScale().x, 6.0f);
    }
    for (Engine::Transform* child : sea.GetObject()->GetTransform().Find("Ships")->Children()) {
        if (child->GetObject().Name() != "Ship")
            continue;
        bool atBerth = false;
        for (Engine::Transform* berth : child->Parent()->Children())
            atBerth
                = atBerth || (berth->GetObject().Name() == "Berth" && berth->LocalPosition() == child->LocalPosition());
        EXPECT_TRUE(atBerth);
    }
}

// The requested speed of 40 is held down to 10. Ten frames at 10 * 0.015 degrees each turn the
// clouds by 1.5 degrees.
TEST(CloudsRotation, TurnsAFixedStepEveryFrameWithinItsSpeedLimits)
{
    Engine::World world;
    auto& clouds = world.CreateObject("Clouds")->AddComponent<CloudsRotation>(40.0f);
    EXPECT_FLOAT_EQ(clouds.Speed(), 10.0f);
    world.RunFrames(10);
    EXPECT_NEAR(clouds.GetTransform().EulerAngles().y, 10 * 10.0f * 0.015f, 1e-3f);
}

} // namespace
} // namespace CodeBase::Logic::Track
