// Track assembly: what building a race track costs, and whether building and
// tearing tracks down again and again leaves memory behind; and every race
// 1-300 of both location plans, the slowest and the median build, as a share
// of a 60 fps frame (a race is built behind the home screen in one frame).
#include "core/testing/InMemoryProgressService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"
#include "track/TestTrackLocation.h"
#include "track/TrackComponents.h"
#include "track/TrackFactory.h"
#include "track/TrackFeatureServices.h"
#include "track/TrackFeatures.h"
#include "track/TrackLayers.h"
#include "track/TrackPartFeatures.h"
#include "track/TrackPartLibrary.h"
#include "track/TrackStaticData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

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
struct FirstRunProgress : CodeBase::Testing::InMemoryProgressService {
    FirstRunProgress() { progress.Location = CodeBase::Data::LocationProgress::Create(1); }
};

// Part templates read from a data folder and built as the game builds them:
// every feature slot's builder, the data's coin, checkpoint and cone
// templates, the template reader for the parts' objects; `random` is the
// generator the factory builds with.
struct GameParts {
    GameParts(const std::string& dataDir, Engine::Random& random)
        : database(dataDir)
        , templates(database, registry)
        , services(TrackFeatureServices::WithTemplates(templates))
        , library(database, &features, &templates)
    {
        services.Random = &random;
        TrackFeatures::RegisterAll(features, services);
    }

    static Engine::ComponentRegistry Registry()
    {
        Engine::ComponentRegistry registry;
        RegisterTrackComponents(registry);
        return registry;
    }

    Engine::AssetDatabase database;
    Engine::ComponentRegistry registry = Registry();
    Engine::TemplateLibrary templates;
    TrackFeatureServices services;
    TrackPartFeatures features;
    TrackPartLibrary library;
};

// A world with physics and a factory over the authored test parts: a start
// part, ten race parts and a finish part.
struct TrackScene {
    Engine::World world;
    Engine::Random random{1};
    GameParts parts{SKYPORT_DATA_DIR, random};
    TestTrackLocation plan;
    FirstRunProgress progress;
    TrackFactory factory{[this](CodeBase::Data::LocationType) -> ITrackLocation& { return plan; },
        [this](const std::string& path) -> std::shared_ptr<const Engine::Template> { return parts.library.Load(path); },
        progress, world, nullptr, random};

    TrackScene()
    {
        factory.SetFeatureServices(&parts.services);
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
    const Engine::PhysicsCounters& physics = Engine::PhysicsWorld::Get(scene.world).Counters();
    const std::uint64_t cooksBefore = physics.meshCooks;
    const std::uint64_t reusesBefore = physics.meshCookReuses;
    for (auto _ : state) {
        RaceTrack track = scene.factory.CreateTrack();
        benchmark::DoNotOptimize(track.Path().Length());
        state.PauseTiming();
        scene.TearDown(track);
        state.ResumeTiming();
    }
    // Per build: mesh colliders cooked afresh and those that took a kept cook.
    const auto perBuild = [&state](std::uint64_t count) {
        return static_cast<double>(count) / static_cast<double>(state.iterations());
    };
    state.counters["mesh_cooks"] = perBuild(physics.meshCooks - cooksBefore);
    state.counters["mesh_reuses"] = perBuild(physics.meshCookReuses - reusesBefore);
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

constexpr double FrameMilliseconds = 1000.0 / 60.0; // 16.7 ms

// Races 1-300 of one location, built as an online room builds them (seeded
// from the profile) from the track record and part templates of a data
// folder, each torn down before the next, with every feature of the parts.
// The races are built in turn three times over and each race's time is the
// median of its three, so that the slowest race is the slowest to build, not
// the one the shared machine happened to stall. Counters: the slowest and
// the median build in ms and as a share of a frame, the slowest race, the
// same with the physics step that follows the build (where mesh colliders
// finish cooking), and the parts the plan named that the folder does not
// have (their races build shorter, and faster).
void BuildEveryRace(benchmark::State& state, std::string dataDir, CodeBase::Data::LocationType location)
{
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    Engine::Log::SetStderrEnabled(false); // missing parts are counted, not printed
    constexpr int Races = 300;
    Engine::World world;
    TrackLayers::Register(Engine::PhysicsWorld::Get(world).GetLayers());
    Engine::Random random{1};
    GameParts parts{dataDir, random};
    const auto record = TrackStaticData::Parse(
        "StaticData/World/TrackStaticData", parts.database.LoadText("StaticData/World/TrackStaticData").value_or("{}"));
    ITrackLocation& plan = *record->GetLocations().at(location);
    int missing = 0;
    FirstRunProgress progress;
    TrackFactory factory{[&plan](CodeBase::Data::LocationType) -> ITrackLocation& { return plan; },
        [&parts, &missing](const std::string& path) -> std::shared_ptr<const Engine::Template> {
            auto part = parts.library.Load(path);
            missing += part ? 0 : 1;
            return part;
        },
        progress, world, nullptr, random};
    factory.SetFeatureServices(&parts.services);
    auto tearDown = [&world](RaceTrack& track) {
        world.Destroy(track.Container());
        world.FlushDestroyed();
        world.RunFrames(1);
    };
    for (int race = 1; race <= Races; ++race) { // every template read once, outside the timing
        RaceTrack track = factory.CreateTrack(CodeBase::Logic::Track::TrackProfile{race, location, race});
        tearDown(track);
    }
    const int missingPerRun = missing;

    constexpr int Passes = 3;
    std::vector<std::array<double, Passes>> builds(Races); // by race, then pass
    std::vector<std::array<double, Passes>> buildsWithStep(Races); // the build and the physics step after it
    Engine::PhysicsWorld& physics = Engine::PhysicsWorld::Get(world);
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        for (int pass = 0; pass < Passes; ++pass) {
            for (int race = 1; race <= Races; ++race) {
                const auto begin = Clock::now();
                RaceTrack track = factory.CreateTrack(CodeBase::Logic::Track::TrackProfile{race, location, race});
                const auto built = Clock::now();
                // Mesh colliders finish cooking at the first step that needs them.
                physics.OnPhysicsStep(0.02f);
                physics.OnAfterPhysicsStep();
                const auto stepped = Clock::now();
                const auto at = static_cast<std::size_t>(race - 1);
                builds[at][pass] = std::chrono::duration<double, std::milli>(built - begin).count();
                buildsWithStep[at][pass] = std::chrono::duration<double, std::milli>(stepped - begin).count();
                benchmark::DoNotOptimize(track.Path().Length());
                state.PauseTiming();
                tearDown(track);
                state.ResumeTiming();
            }
        }
    }
    const auto medians = [](std::vector<std::array<double, Passes>> byRace) {
        std::vector<double> out;
        for (auto& passes : byRace) {
            std::sort(passes.begin(), passes.end());
            out.push_back(passes[Passes / 2]);
        }
        return out;
    };
    std::vector<double> times = medians(builds);
    std::vector<double> withStep = medians(buildsWithStep);
    std::sort(withStep.begin(), withStep.end());
    state.counters["slowest_with_first_step_ms"] = withStep.back();
    state.counters["median_with_first_step_ms"] = withStep[withStep.size() / 2];
    Engine::Log::SetStderrEnabled(true);
    const auto slowestAt = std::max_element(times.begin(), times.end());
    const int slowestRace = static_cast<int>(slowestAt - times.begin()) + 1;
    std::sort(times.begin(), times.end());
    const double slowest = times.back();
    const double median = times[times.size() / 2];
    state.counters["slowest_race"] = slowestRace;
    state.counters["slowest_ms"] = slowest;
    state.counters["median_ms"] = median;
    state.counters["slowest_frame_share"] = slowest / FrameMilliseconds;
    state.counters["median_frame_share"] = median / FrameMilliseconds;
    state.counters["missing_parts"] = missingPerRun;
}

const std::string ShippedData = SKYPORT_DATA_DIR;
// The validator's fixture: a few authored parts named by every array.
const std::string FixtureData = SKYPORT_DATA_DIR "/../tools/track-validator/testdata";

BENCHMARK_CAPTURE(BuildEveryRace, SkyCity, ShippedData, CodeBase::Data::LocationType::SkyCity)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BuildEveryRace, Port, ShippedData, CodeBase::Data::LocationType::Port)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BuildEveryRace, SkyCityFixture, FixtureData, CodeBase::Data::LocationType::SkyCity)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BuildEveryRace, PortFixture, FixtureData, CodeBase::Data::LocationType::Port)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
