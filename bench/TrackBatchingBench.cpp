// Draw calls and frame time of a finished race track before and after the
// merge that follows every build: twelve parts with curbs, borders, a jump
// ramp every other part, road markings, lamps, towers and billboards, in
// SkyCity's scenery, seen from the start as the race camera sees it. The
// goal is at most 150 draw calls per race frame after the merge; the shipped
// races also count the triangles drawn, the software driver's load. The null
// backend counts exactly the draws the GL backend would make; the GL run
// (SDL's offscreen driver on llvmpipe here) times real frames.
#include "TrackScene.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/testing/RenderTesting.h"
#include "track/ILocationEnvironment.h"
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

std::string PartJson(const char* kind, const std::string& segments, bool ramp)
{
    return std::string(R"({"kind": ")") + kind + R"(", "road": {"width": 20, "segments": )" + segments + ", " + Surface
        + "}, " + Dressing + (ramp ? R"(, "ramps": [{"distance": 30, "span": [0.3, 0.7]}])" : "") + "}";
}

// The scenery of a location around a built track, as a race shows it.
void Dress(Bench::TrackScene& scene, const RaceTrack& track, const char* environment, int level)
{
    Engine::Object* scenery = scene.world.Instantiate(*scene.environments.Load(environment));
    scene.world.RunFrames(1);
    scenery->GetComponent<ILocationEnvironment>()->Initialize(track, level, {});
    scene.world.RunFrames(1);
}

struct RaceScene : Bench::TrackScene {
    std::map<std::string, std::shared_ptr<const Engine::Template>> parts;
    Engine::Object* container = nullptr;

    explicit RaceScene(std::unique_ptr<Engine::IRenderer> backend) : TrackScene(std::move(backend))
    {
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
        AddCameraAndSun(Engine::Vector3(0.0f, 11.0f, 12.0f), Engine::Vector3(0.0f, 0.0f, 62.0f), 3000.0f);

        const RaceTrack track = Build(1, [this](const std::string& path) { return parts[path]; });
        container = track.Container();
        Dress(*this, track, "Track/Environments/SkyCity", 1);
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
struct ShippedRace : Bench::TrackScene {
    Engine::Object* container = nullptr;

    ShippedRace(std::unique_ptr<Engine::IRenderer> backend, bool port) : TrackScene(std::move(backend))
    {
        const std::string root = port ? "Track/Parts/Port/" : "Track/Parts/SkyCity/";
        plan.StartPart = root + "Start";
        plan.FinishPart = root + "Finish";
        for (const char* part : port ? std::vector<const char*>{"Medium0", "Easy7", "Hard3"}
                                     : std::vector<const char*>{"Hard4", "Hard0", "Medium7"})
            plan.RaceParts.push_back(root + part);
        plan.RoadWidth = port ? 22.0f : 20.0f;
        AddCameraAndSun(Engine::Vector3(0.0f, 5.5f, 52.0f), Engine::Vector3(0.0f, 0.8f, 112.0f), 3000.0f);

        const RaceTrack track = Build(22);
        container = track.Container();
        Dress(*this, track, port ? "Track/Environments/SeaPort" : "Track/Environments/SkyCity", 22);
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
    const double trianglesBefore = static_cast<double>(null.LastFrame().triangles);
    TrackStaticBatching::Merge(
        *scene.container, port ? CodeBase::Data::LocationType::Port : CodeBase::Data::LocationType::SkyCity);
    scene.world.RunFrames(1);
    scene.render->Render();
    const int after = static_cast<int>(null.LastFrameDraws().size());
    for (auto _ : state)
        scene.render->Render();
    state.counters["draw_calls_before_merge"] = before;
    state.counters["draw_calls"] = after;
    state.counters["triangles_before_merge"] = trianglesBefore;
    state.counters["triangles"] = static_cast<double>(null.LastFrame().triangles);
    state.SetLabel(port ? "Port" : "SkyCity");
}
BENCHMARK(BM_ShippedRaceDrawCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
