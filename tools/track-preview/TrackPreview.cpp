// Builds a list of part templates into one track, as a race would, and
// writes what it looks like: a view from straight above the whole track and
// one from the chase camera's height over the start grid.
//
//   build/tools/track-preview/track-preview --width 22 --out /tmp/sky
//       Track/Parts/SkyCity/Start Track/Parts/SkyCity/Medium3 Track/Parts/SkyCity/Finish
//
// (one command line)
//
// writes /tmp/sky-top.png and /tmp/sky-chase.png (renders into SDL's offscreen
// driver when there is no display). --chase-at moves the chase view along
// the track (metres from the gate).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "track/RaceTrack.h"
#include "track/TestTrackLocation.h"
#include "track/TrackBuilder.h"
#include "track/TrackComponents.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFeatures.h"
#include "track/TrackLayers.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartLibrary.h"
#include "track/EnvironmentLibrary.h"
#include "track/ILocationEnvironment.h"
#include "trials/SkyEnvironmentTemplate.h"

namespace {

using namespace CodeBase::Logic::Track;

// A fixed plan of the listed parts; the first is the start part, the last the finish.
class ListedLocation final : public ITrackLocation {
public:
    std::vector<std::string> Parts;
    float Width = 20.0f;
    // When true, Width is reported as imposed on the parts; main clears it for --own-width, and
    // Width is then still returned but reported as not applied.
    bool Imposed = true;
    int Drivers = 5;

    // The level argument is ignored here and in nearly every other answer, so the same parts,
    // width and driver count come back whatever level the builder asks for.
    std::vector<std::string> ConfigurationFor(int) override { return Parts; }
    std::string Environment() override { return {}; }
    float MaxSpeedBoost() override { return 0.8f; }
    bool RivalSlowdownAllowed() override { return true; }
    bool SpeedDifficultyApplied() override { return true; }
    float PerformanceMultiplier() override { return 1.0f; }
    float RoadWithFor(int) override { return Width; }
    bool IsRoadWidthAppliedFor(int) override { return Imposed; }
    // The one answer that depends on its argument: the level maps to itself.
    int EnvironmentLevelFor(int level) override { return level; }
    bool IsPlatformBonus(int) override { return false; }
    bool IsBonus(int) override { return false; }
    bool IsRequiredCoinsFor(int) override { return false; }
    bool IsRequiredCheckpointsFor(int) override { return false; }
    bool IsRequiredBordersFor(int) override { return false; }
    int DriversNumberFor(int) override { return Drivers; }
};

// The camera belongs to an object of the world, so the returned reference is good only while that
// object lives. main takes both pictures with this one camera and only changes its projection and
// pose in between.
Engine::Camera& AddCamera(Engine::World& world, const Engine::Color& sky)
{
    Engine::Object* object = world.CreateObject("Main Camera");
    object->SetTag("MainCamera");
    auto& camera = object->AddComponent<Engine::Camera>();
    camera.SetBackgroundColor(sky);
    // The far plane has to reach past the top view, where the camera hangs 500 m above the highest
    // path point and looks down at the lowest.
    camera.SetClipPlanes(0.5f, 6000.0f);
    return camera;
}

// Steps the world before saving, so a camera pose must be set before the call. The second picture
// is therefore also two frames later in world time than the first. False means the file was not
// saved.
bool Snap(Engine::World& world, Engine::GlRenderer& gl, const std::string& file)
{
    world.RunFrames(2);
    if (!gl.SaveScreenshot(file))
        return false;
    std::cout << "wrote " << file << "\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Track part preview"};
    std::vector<std::string> parts;
    std::string out = "track-preview";
    std::string dataDir = SKYPORT_DATA_DIR;
    std::string sky = "#9cc7ea";
    float width = 20.0f;
    bool own = false;
    int size = 720;
    // Any negative value selects the view over the start grid; its size does not matter, so -40
    // and -1 give the same picture. Zero and above is a distance along the path.
    float chaseAt = -40.0f;
    app.add_option("parts", parts, "Resource paths of the parts, start part first, finish part last")->required();
    app.add_option("--out", out, "Prefix of the PNG files (<out>-top.png, <out>-chase.png)");
    app.add_option("--data-dir", dataDir, "Where the authored content lies");
    app.add_option("--width", width, "Road width the level imposes, metres");
    app.add_flag("--own-width", own, "Every part keeps its own authored width (the Port rule)");
    app.add_option("--sky", sky, "Background colour");
    app.add_option("--size", size, "Image height in pixels (width is 9/16 of it, portrait)");
    app.add_option("--chase-at", chaseAt, "Where the chase view looks from, metres from the gate");
    std::string environment;
    app.add_option("--environment", environment, "Scenery around the track (e.g. Track/Environments/Sky)");
    CLI11_PARSE(app, argc, argv);

    // Has to come before the renderer is created, because SDL reads the driver choice when its
    // video part starts. A driver already chosen in the environment is kept.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::WindowSettings window;
    window.height = size;
    // Multiplied before dividing, since 9 / 16 alone is 0 in integers: 720 * 9 / 16 = 405. A
    // remainder is dropped, so 100 gives 56.
    window.width = size * 9 / 16;
    window.vsync = false;
    window.title = "Track preview";
    auto backend = Engine::GlRenderer::Create(window);
    if (!backend) {
        std::cerr << "no OpenGL context\n";
        return 1;
    }
    // Installing the render system moves the backend away and leaves that pointer empty; this raw
    // pointer is how Snap still reaches the renderer, and it owns nothing.
    Engine::GlRenderer* gl = backend.get();

    Engine::World world;
    Engine::RenderSystem::Install(world, std::move(backend));
    TrackLayers::Register(Engine::PhysicsWorld::Get(world).GetLayers());
    Engine::AssetDatabase database{dataDir};
    Engine::ComponentRegistry registry;
    RegisterTrackComponents(registry);
    Engine::TemplateLibrary templates{database, registry};
    // Every feature slot built as in a race (curbs, ramps, props, scenery, drift zones).
    Engine::Random random{1};
    TrackFeatureServices services = TrackFeatureServices::WithTemplates(templates);
    // The same generator, started from a fixed seed, also goes to BuildRoute and the environment
    // library, so an added or reordered draw can change what later steps produce.
    services.Random = &random;
    TrackPartFeatures features;
    TrackFeatures::RegisterAll(features, services);
    TrackPartLibrary library{database, &features, &templates};

    ListedLocation plan;
    plan.Parts = parts;
    plan.Width = width;
    plan.Imposed = !own;
    // The loader holds the library by reference, so the library must outlive the builder;
    // declaring it earlier ensures that.
    TrackBuilder builder(plan, [&library](const std::string& path) { return library.Load(path); });
    builder.SetFeatureServices(&services);
    const RaceTrack track = builder.CreateContainer(world, nullptr)
                                .DefineOptionsFor(1)
                                .AddParts()
                                .BuildPath()
                                .BuildRoute(random)
                                .BuildStartPosition()
                                .Result();
    std::cout << "track of " << track.Path().Count() << " part paths, " << track.Path().Length() << " m\n";

    Engine::Color background;
    Engine::Color::TryParseHex(sky, background);
    Engine::Object* sun = world.CreateObject("Sun");
    // Mostly downward with a sideways lean of 0.75 against a drop of 1, about 37 degrees off the
    // vertical.
    sun->GetTransform().SetForward(Engine::Vector3{0.45f, -1.0f, 0.6f});
    sun->AddComponent<Engine::Light>().SetIntensity(0.95f);
    Engine::Camera& camera = AddCamera(world, background);

    EnvironmentLibrary environments{database, random, 4096};
    // The kind is registered before Load is called below, so that scenery of this kind has a
    // parser by then.
    environments.AddKind(std::string(CodeBase::Logic::Trials::SkyEnvironmentTemplate::Kind),
        &CodeBase::Logic::Trials::SkyEnvironmentTemplate::Parse);
    if (!environment.empty()) {
        const auto scenery = environments.Load(environment);
        if (!scenery) {
            std::cerr << "no scenery at " << environment << "\n";
            return 1;
        }
        Engine::Object* made = world.Instantiate(*scenery, nullptr);
        // Scenery without this component stays as it was instantiated; with it, the finished track
        // is handed over, which is why the track is built first.
        if (auto* env = made ? made->GetComponent<ILocationEnvironment>() : nullptr)
            env->Initialize(track, 1, {});
    }

    // From above: the whole track in the frame.
    Engine::Vector3 low = track.StartPosition().StartGate(), high = low;
    // The box starts as the single point of the start gate, so it is valid even without samples
    // and always includes the gate.
    for (const Engine::Vector3& p : track.Path().SamplePoints()) {
        low = Engine::Vector3::Min(low, p);
        high = Engine::Vector3::Max(high, p);
    }
    const Engine::Vector3 middle = (low + high) * 0.5f;
    const float aspect = 9.0f / 16.0f;
    // Half the height the frame must show. The frame is narrower than tall, so the x extent is
    // divided by the aspect: a track 200 m in x and 300 m in z gives max(150, 177.8) + 40 = 217.8,
    // which shows about 122 m to each side.
    const float halfHeight = std::max((high.z - low.z) * 0.5f, (high.x - low.x) * 0.5f / aspect) + 40.0f;
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(halfHeight);
    camera.GetTransform().SetPosition(Engine::Vector3(middle.x, high.y + 500.0f, middle.z));
    camera.GetTransform().SetEulerAngles(Engine::Vector3(90.0f, 0.0f, 0.0f));
    bool ok = Snap(world, *gl, out + "-top.png");

    // The chase camera: 22 m up and 26 m behind, looking down 24 degrees.
    camera.SetOrthographic(false);
    camera.SetFieldOfView(60.0f);
    // The track path begins at the gate.
    const Engine::SplineSample at = track.Path().GetResultAt(std::max(chaseAt, 0.0f));
    // For a negative chaseAt the path sample above, clamped to 0, goes unused and the first grid
    // place is taken instead.
    Engine::Vector3 eye = chaseAt < 0.0f ? track.StartPosition().For(0, 0).WorldPosition : at.position;
    Engine::Vector3 forward = chaseAt < 0.0f ? Engine::Vector3::Forward() : at.forward;
    // Flattened before normalizing, so the 26 m and 25 m offsets below stay horizontal and full
    // length on a sloping road.
    forward.y = 0.0f;
    forward = forward.Normalized();
    camera.GetTransform().SetPosition(eye - forward * 26.0f + Engine::Vector3(0.0f, 22.0f, 0.0f));
    // Aiming 25 m past the eye point sets the tilt: 22 m down over 51 m, about 23 degrees.
    camera.GetTransform().LookAt(eye + forward * 25.0f);
    // Snap stands left of the && so the chase view is still written when the top view failed; ok
    // stays false in that case.
    ok = Snap(world, *gl, out + "-chase.png") && ok;
    return ok ? 0 : 1;
}
