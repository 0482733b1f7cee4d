// A frame of a trial track in the sky: a shipped road over the cloud field,
// the distant clouds, the relief ground and the pillars, seen from behind the
// start as the race camera sees it. Clouds are culled and sorted on the
// processor before each main render; the "unculled" runs switch that off (the
// layers then draw every cloud, in the order they were made), the "culled"
// runs keep it. The counters give the draws and the triangles drawn; the
// time is the processor's share of a frame (null backend) and a whole GL
// frame (SDL's offscreen driver on llvmpipe here).
#include "TrackScene.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/testing/RenderTesting.h"
#include "track/TrackStaticBatching.h"
#include "trials/SkyEnvironment.h"
#include "trials/SkyEnvironmentTemplate.h"

#include <benchmark/benchmark.h>

using namespace CodeBase::Logic::Track;
using CodeBase::Logic::Trials::SkyEnvironment;
using CodeBase::Logic::Trials::SkyEnvironmentTemplate;

namespace {

struct SkyScene : Bench::TrackScene {
    SkyEnvironment* sky = nullptr;

    SkyScene(std::unique_ptr<Engine::IRenderer> backend, bool culled) : TrackScene(std::move(backend))
    {
        environments.AddKind(std::string(SkyEnvironmentTemplate::Kind), &SkyEnvironmentTemplate::Parse);
        plan.StartPart = "Track/Parts/SkyCity/Start";
        plan.FinishPart = "Track/Parts/SkyCity/Finish";
        for (const char* part : {"Easy0", "Medium2", "Easy3", "Medium5"})
            plan.RaceParts.push_back(std::string("Track/Parts/SkyCity/") + part);
        plan.RoadWidth = 20.0f;
        AddCameraAndSun(Engine::Vector3(0.0f, 22.0f, -26.0f), Engine::Vector3(0.0f, 0.0f, 25.0f), 1500.0f);

        const RaceTrack track = Build(22);
        Engine::Object* scenery = world.Instantiate(*environments.Load("Track/Environments/Sky"));
        sky = scenery->GetComponent<SkyEnvironment>();
        if (!culled)
            sky->SetEnabled(false); // before any render: every cloud stays in its layer, in build order
        world.RunFrames(1);
        sky->Initialize(track, 1, {});
        TrackStaticBatching::Merge(*track.Container(), CodeBase::Data::LocationType::SkyCity);
        world.RunFrames(1);
    }
};

void Report(benchmark::State& state, const Engine::RenderStats& frame, bool culled)
{
    state.counters["draw_calls"] = frame.drawCalls;
    state.counters["triangles"] = static_cast<double>(frame.triangles);
    state.SetLabel(culled ? "culled" : "unculled");
}

void BM_SkyFrameProcessor(benchmark::State& state)
{
    auto backend = std::make_unique<Engine::NullRenderer>();
    Engine::NullRenderer& null = *backend;
    const bool culled = state.range(0) != 0;
    SkyScene scene(std::move(backend), culled);
    for (auto _ : state)
        scene.render->Render();
    Report(state, null.LastFrame(), culled);
}
BENCHMARK(BM_SkyFrameProcessor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SkyFrameGl(benchmark::State& state)
{
    auto backend = Engine::Testing::OpenGl(540, 960);
    if (!backend) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    Engine::IRenderer& gl = *backend;
    const bool culled = state.range(0) != 0;
    SkyScene scene(std::move(backend), culled);
    for (auto _ : state)
        scene.render->Render();
    Report(state, gl.LastFrame(), culled);
}
BENCHMARK(BM_SkyFrameGl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
