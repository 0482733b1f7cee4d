// Track assembly: what building a race track costs, and whether building and
// tearing tracks down again and again leaves memory behind.
#include "core/IPersistentProgressService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"
#include "track/TestTrackLocation.h"
#include "track/TrackFactory.h"
#include "track/TrackLayers.h"
#include "track/TrackPartLibrary.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

using namespace CodeBase::Logic::Track;

namespace {

// Resident set size in MB, from /proc/self/statm (0 where there is none).
double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The player record of a first run (SkyCity, level 1), which is all the
// factory reads.
class FirstRunProgress final : public CodeBase::Services::PersistentProgress::IPersistentProgressService {
public:
    FirstRunProgress() { _progress.Location = CodeBase::Data::LocationProgress::Create(1); }
    CodeBase::Data::PlayerProgress& Progress() override { return _progress; }
    CodeBase::Trials::TrialsProgress& TrialsProgress() override { return _trials; }
    CodeBase::Data::AdProgress& AdProgress() override { return _ads; }
    void Save() override { }
    void Load() override { }
    void SaveTrialsProgress() override { }
    void LoadTrialsProgress() override { }
    void SaveAdProgress() override { }
    void LoadAdProgress() override { }

private:
    CodeBase::Data::PlayerProgress _progress;
    CodeBase::Trials::TrialsProgress _trials;
    CodeBase::Data::AdProgress _ads;
};

// A world with physics and a factory over the authored test parts: a start
// part, ten race parts and a finish part.
struct TrackScene {
    Engine::World world;
    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    TrackPartLibrary parts{database};
    TestTrackLocation plan;
    FirstRunProgress progress;
    Engine::Random random{1};
    TrackFactory factory{[this](CodeBase::Data::LocationType) -> ITrackLocation& { return plan; },
        [this](const std::string& path) -> std::shared_ptr<const Engine::Template> { return parts.Load(path); },
        progress, world, nullptr, random};

    TrackScene()
    {
        TrackLayers::Register(Engine::PhysicsWorld::Get(world).GetLayers());
        plan.StartPart = "Track/Parts/Start";
        plan.FinishPart = "Track/Parts/Finish";
        for (const char* name :
            {"Straight", "SCurve", "Hill", "Narrow", "SCurve", "Straight", "Hill", "SCurve", "GapJump", "Straight"})
            plan.RaceParts.push_back(std::string("Track/Parts/") + name);
    }

    // As the game does between races: destroy the track, then frames go on
    // (a frame start is where the world lets go of what never started).
    void TearDown(RaceTrack& track)
    {
        world.Destroy(track.Container());
        world.FlushDestroyed();
        world.RunFrames(1);
    }

    void BuildAndTearDown()
    {
        RaceTrack track = factory.CreateTrack();
        benchmark::DoNotOptimize(track.Path().Length());
        TearDown(track);
    }
};

void BuildTwelvePartTrack(benchmark::State& state)
{
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    TrackScene scene;
    scene.BuildAndTearDown(); // templates read once, outside the timing
    for (auto _ : state) {
        RaceTrack track = scene.factory.CreateTrack();
        benchmark::DoNotOptimize(track.Path().Length());
        state.PauseTiming();
        scene.TearDown(track);
        state.ResumeTiming();
    }
}
BENCHMARK(BuildTwelvePartTrack)->Unit(benchmark::kMillisecond);

void BuildAndTearDownHundredTracks(benchmark::State& state)
{
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    TrackScene scene;
    for (int i = 0; i < 5; ++i) // warm the caches and allocator pools first
        scene.BuildAndTearDown();
    const double before = ResidentMegabytes();
    const std::size_t objectsBefore = scene.world.ObjectCount();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            scene.BuildAndTearDown();
    }
    const double after = ResidentMegabytes();
    state.counters["rss_before_MB"] = before;
    state.counters["rss_after_MB"] = after;
    state.counters["rss_growth_MB"] = after - before;
    state.counters["objects_left"] = static_cast<double>(scene.world.ObjectCount() - objectsBefore);
}
BENCHMARK(BuildAndTearDownHundredTracks)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
