// Draw calls and frame time of a finished race track before and after the
// merge that follows every build: twelve parts with curbs, borders, a jump
// ramp every other part, road markings, lamps, towers and billboards, in
// SkyCity's scenery, seen from the start as the race camera sees it. The
// goal is at most 150 draw calls per race frame after the merge. The null
// backend counts exactly the draws the GL backend would make; the GL run
// (SDL's offscreen driver on llvmpipe here) times real frames.
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/testing/RenderTesting.h"
#include "engine/scene/World.h"
#include "track/EnvironmentLibrary.h"
#include "track/ILocationEnvironment.h"
#include "track/TestTrackLocation.h"
#include "track/TrackBuilder.h"
#include "track/TrackComponents.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFeatures.h"
#include "track/TrackLayers.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartLibrary.h"
#include "track/TrackStaticBatching.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace CodeBase::Logic::Track;

namespace {

const char* Surface
    = R"("surface": {"blockLength": 4, "material": {"name": "TrackRoad", "shader": "Skyport/Lit", "color": "#3d434f"}})";
const char* Dressing = R"("curbs": [{}], "borders": [{"side": -1}, {"side": 1}],
    "props": [{"kind": "markings", "lines": 1, "width": 0}],
    "scenery": [{"kind": "lamps", "side": 0, "every": 30, "offset": 0.6},
        {"kind": "towers", "side": 1, "every": 80, "height": 40}, {"kind": "billboard", "at": 30, "side": -1}])";

// The track's components, for the data's coin, checkpoint and cone.
Engine::ComponentRegistry TrackRegistry()
{
    Engine::ComponentRegistry registry;
    RegisterTrackComponents(registry);
    return registry;
}

std::string PartJson(const char* kind, const std::string& segments, bool ramp)
{
    return std::string(R"({"kind": ")") + kind + R"(", "road": {"width": 20, "segments": )" + segments + ", " + Surface
        + "}, " + Dressing + (ramp ? R"(, "ramps": [{"distance": 30, "span": [0.3, 0.7]}])" : "") + "}";
}

struct RaceScene {
    Engine::World world;
    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    Engine::ComponentRegistry registry = TrackRegistry();
    Engine::TemplateLibrary templates{database, registry};
    TrackFeatureServices services = TrackFeatureServices::WithTemplates(templates);
    TrackPartFeatures features;
    TrackPartLibrary library{database, &features};
    std::map<std::string, std::shared_ptr<const Engine::Template>> parts;
    TestTrackLocation plan;
    Engine::Random random{5};
    EnvironmentLibrary environments{database, random, 4096};
    Engine::Object* container = nullptr;
    Engine::RenderSystem* render = nullptr;

    explicit RaceScene(std::unique_ptr<Engine::IRenderer> backend)
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
        TrackLayers::Register(Engine::PhysicsWorld::Get(world).GetLayers());
        render = &Engine::RenderSystem::Install(world, std::move(backend));
        services.Random = &random;
        TrackFeatures::RegisterAll(features, services);
        parts["Bench/Start"] = library.Parse("Bench/Start", PartJson("start", R"([{"straight": 60}])", false));
        parts["Bench/Ramp"] = library.Parse("Bench/Ramp", PartJson("race", R"([{"straight": 80}])", true));
        parts["Bench/Bend"] = library.Parse("Bench/Bend",
            PartJson("race",
                R"([{"straight": 10}, {"arc": 50, "angle": 40}, {"arc": 50, "angle": -40}, {"straight": 10}])", false));
        parts["Bench/Finish"] = library.Parse("Bench/Finish", PartJson("finish", R"([{"straight": 40}])", false));
        plan.StartPart = "Bench/Start";
        plan.FinishPart = "Bench/Finish";
        for (int i = 0; i < 10; ++i)
            plan.RaceParts.push_back(i % 2 == 0 ? "Bench/Ramp" : "Bench/Bend");

        Engine::Object* camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition(Engine::Vector3(0.0f, 11.0f, 12.0f));
        camera->GetTransform().LookAt(Engine::Vector3(0.0f, 0.0f, 62.0f));
        auto& lens = camera->AddComponent<Engine::Camera>();
        lens.SetFieldOfView(62.0f);
        lens.SetClipPlanes(0.3f, 3000.0f);
        world.CreateObject("Sun")->AddComponent<Engine::Light>();

        const RaceTrack track = TrackBuilder(plan, [this](const std::string& path) { return parts[path]; })
                                    .CreateContainer(world, nullptr)
                                    .DefineOptionsFor(1)
                                    .AddParts()
                                    .BuildPath()
                                    .BuildStartPosition()
                                    .Result();
        container = track.Container();
        Engine::Object* scenery = world.Instantiate(*environments.Load("Track/Environments/SkyCity"));
        world.RunFrames(1);
        scenery->GetComponent<ILocationEnvironment>()->Initialize(track, 1, {});
        world.RunFrames(1);
    }
};

int DrawCalls(RaceScene& scene, Engine::NullRenderer& backend)
{
    scene.render->Render();
    return static_cast<int>(backend.LastFrameDraws().size());
}

void BM_RaceFrameDrawCalls(benchmark::State& state)
{
    auto backend = std::make_unique<Engine::NullRenderer>();
    Engine::NullRenderer& null = *backend;
    RaceScene scene(std::move(backend));
    const int before = DrawCalls(scene, null);
    if (state.range(0) != 0) {
        TrackStaticBatching::Merge(*scene.container, CodeBase::Data::LocationType::SkyCity);
        scene.world.RunFrames(1);
    }
    const int after = DrawCalls(scene, null);
    for (auto _ : state)
        scene.render->Render();
    state.counters["draw_calls_before_merge"] = before;
    state.counters["draw_calls"] = after;
    state.SetLabel(state.range(0) != 0 ? "merged" : "as built");
}
BENCHMARK(BM_RaceFrameDrawCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RaceFrameGl(benchmark::State& state)
{
    auto backend = Engine::Testing::OpenGl(540, 960);
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    RaceScene scene(std::move(backend));
    if (state.range(0) != 0)
        TrackStaticBatching::Merge(*scene.container, CodeBase::Data::LocationType::SkyCity);
    for (auto _ : state)
        scene.render->Render();
    state.SetLabel(state.range(0) != 0 ? "merged" : "as built");
}
BENCHMARK(BM_RaceFrameGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

// A shipped race of each location as the game builds it (its part templates
// with every feature slot, coins and drift zones, level 22's 20 m road in
// SkyCity, the Port's own widths), seen from the grid, before and after the
// merge.
struct ShippedRace {
    Engine::World world;
    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    TrackPartFeatures features;
    Engine::ComponentRegistry registry = TrackRegistry();
    Engine::TemplateLibrary templates{database, registry};
    TrackFeatureServices services = TrackFeatureServices::WithTemplates(templates);
    TrackPartLibrary library{database, &features};
    TestTrackLocation plan;
    Engine::Random random{5};
    EnvironmentLibrary environments{database, random, 4096};
    Engine::Object* container = nullptr;
    Engine::RenderSystem* render = nullptr;

    ShippedRace(std::unique_ptr<Engine::IRenderer> backend, bool port)
    {
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
        TrackLayers::Register(Engine::PhysicsWorld::Get(world).GetLayers());
        render = &Engine::RenderSystem::Install(world, std::move(backend));
        services.Random = &random;
        TrackFeatures::RegisterAll(features, services);
        const std::string root = port ? "Track/Parts/Port/" : "Track/Parts/SkyCity/";
        plan.StartPart = root + "Start";
        plan.FinishPart = root + "Finish";
        for (const char* part : port ? std::vector<const char*>{"Medium0", "Easy7", "Hard3"}
                                     : std::vector<const char*>{"Hard4", "Hard0", "Medium7"})
            plan.RaceParts.push_back(root + part);
        plan.RoadWidth = port ? 22.0f : 20.0f;

        Engine::Object* camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition(Engine::Vector3(0.0f, 5.5f, 52.0f));
        camera->GetTransform().LookAt(Engine::Vector3(0.0f, 0.8f, 112.0f));
        auto& lens = camera->AddComponent<Engine::Camera>();
        lens.SetFieldOfView(62.0f);
        lens.SetClipPlanes(0.3f, 3000.0f);
        world.CreateObject("Sun")->AddComponent<Engine::Light>();

        TrackBuilder builder(plan, [this](const std::string& path) { return library.Load(path); });
        builder.SetFeatureServices(&services);
        const RaceTrack track = builder.CreateContainer(world, nullptr)
                                    .DefineOptionsFor(22)
                                    .AddParts()
                                    .BuildPath()
                                    .BuildStartPosition()
                                    .Result();
        container = track.Container();
        Engine::Object* scenery
            = world.Instantiate(*environments.Load(port ? "Track/Environments/SeaPort" : "Track/Environments/SkyCity"));
        world.RunFrames(1);
        scenery->GetComponent<ILocationEnvironment>()->Initialize(track, 22, {});
        world.RunFrames(1);
    }
};

void BM_ShippedRaceDrawCalls(benchmark::State& state)
{
    auto backend = std::make_unique<Engine::NullRenderer>();
    Engine::NullRenderer& null = *backend;
    const bool port = state.range(0) != 0;
    ShippedRace scene(std::move(backend), port);
    scene.render->Render();
    const int before = static_cast<int>(null.LastFrameDraws().size());
    TrackStaticBatching::Merge(
        *scene.container, port ? CodeBase::Data::LocationType::Port : CodeBase::Data::LocationType::SkyCity);
    scene.world.RunFrames(1);
    scene.render->Render();
    const int after = static_cast<int>(null.LastFrameDraws().size());
    for (auto _ : state)
        scene.render->Render();
    state.counters["draw_calls_before_merge"] = before;
    state.counters["draw_calls"] = after;
    state.SetLabel(port ? "Port" : "SkyCity");
}
BENCHMARK(BM_ShippedRaceDrawCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
