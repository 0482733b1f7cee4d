// Five cars racing a built track headless for 90 s of game time at the
// race's 0.02 s step: the wall time of the run and how many times faster
// than real time the race runs (the "game_per_wall" counter).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cars/CarColorProvider.h"
#include "cars/CarController.h"
#include "cars/CarModelBuilder.h"
#include "cars/CarModelLibrary.h"
#include "cars/CarObjectBuilder.h"
#include "cars/StandaloneCarModelFactory.h"
#include "cars/testing/CenterLineDriver.h"
#include "core/AssetProvider.h"
#include "core/StaticDataService.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "track/TestTrackLocation.h"
#include "track/TrackBuilder.h"
#include "track/TrackLayers.h"
#include "track/TrackPartLibrary.h"

namespace {

using CodeBase::Cars::Core::CarController;
using CodeBase::Cars::Core::Testing::CenterLineDriver;

// The shipped content, loaded once for every run.
struct Content {
    // The order matters: the static data is loaded before the colors are initialized and before
    // the library asks for the car models. The builder then needs the library, and the factory
    // needs the builder.
    Content()
    {
        staticData.Load();
        colors.Initialize();
        library = std::make_unique<CodeBase::Cars::Core::CarModelLibrary>(database, staticData.AllCarModels());
        builder = std::make_unique<CodeBase::Cars::Core::CarModelBuilder>(*library, colors);
        factory
            = std::make_unique<CodeBase::Cars::Core::StandaloneCarModelFactory>(*builder, staticData, colors, random);
    }
    // Members are built in the order they are declared, so each one here may refer only to those
    // above it. The three pointers come last and are destroyed first, before the objects they were
    // made from.
    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    CodeBase::Infrastructure::AssetManagement::AssetProvider assets{database};
    CodeBase::Services::StaticData::StaticDataService staticData{assets};
    Engine::Random random{3};
    CodeBase::Cars::Core::CarColorProvider colors{&staticData, random};
    std::unique_ptr<CodeBase::Cars::Core::CarModelLibrary> library;
    std::unique_ptr<CodeBase::Cars::Core::CarModelBuilder> builder;
    std::unique_ptr<CodeBase::Cars::Core::StandaloneCarModelFactory> factory;
};

// Builds a new world for each iteration with the timer paused, so that only the frames of the race
// are measured. A separate steady_clock sum feeds the two counters.
void BM_FiveCarsNinetySeconds(benchmark::State& state)
{
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
    // Static, so the content is loaded on the first call only, before the timed loop begins.
    static Content content;
    constexpr int Cars = 5;
    constexpr double GameSeconds = 90.0;
    constexpr double Step = 0.02;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Engine::World>();
        auto& physics = Engine::PhysicsWorld::Get(*world);
        // The layers are registered before the track and the cars are built in this world.
        CodeBase::Logic::Track::TrackLayers::Register(physics.GetLayers());
        physics.GetLayers().Add(CarController::OpponentCarLayer);
        CodeBase::Logic::Track::TrackPartLibrary parts{content.database};
        CodeBase::Logic::Track::TestTrackLocation plan;
        plan.StartPart = "Track/Parts/Start";
        plan.FinishPart = "Track/Parts/Finish";
        // Three laps of four parts give twelve race parts between start and finish.
        for (int lap = 0; lap < 3; ++lap)
            plan.RaceParts.insert(plan.RaceParts.end(),
                {"Track/Parts/SCurve", "Track/Parts/Straight", "Track/Parts/Hill", "Track/Parts/Narrow"});
        plan.DriversNumber = Cars;
        CodeBase::Logic::Track::TrackBuilder builder(plan,
            [&parts](const std::string& path) -> std::shared_ptr<const Engine::Template> { return parts.Load(path); });
        builder.CreateContainer(*world, nullptr).DefineOptionsFor(1).AddParts().BuildPath().BuildStartPosition();
        const CodeBase::Logic::Track::RaceTrack track = builder.Result();

        content.factory->ResetModelsInRace();
        std::vector<CarController*> cars;
        for (int id = 0; id < Cars; ++id) {
            CodeBase::Cars::Core::CarObjectOptions options;
            options.Name = "Car" + std::to_string(id);
            options.IsPlayer = id == 0;
            // Car 0 keeps to the center line, cars 1 and 3 are given 3.5 and cars 2 and 4 are
            // given -3.5.
            const float side = std::array<float, 5>{0.0f, 3.5f, -3.5f, 3.5f, -3.5f}[static_cast<std::size_t>(id)];
            // The track is captured by reference and has to outlive the call; side is copied
            // because it ends with this pass of the loop.
            options.Companions
                = [&track, side](Engine::Object& car) { car.AddComponent<CenterLineDriver>(track.Path(), side); };
            CarController& car = CodeBase::Cars::Core::CarObjectBuilder::Build(*world, nullptr, options);
            car.SetModelFactory(content.factory.get());
            CodeBase::Cars::Core::CarSetup setup;
            setup.Id = id;
            setup.Position = track.StartPosition().For(id, 0);
            setup.TrackProgress = track.SharedPath();
            setup.FinishPosition = track.FinishPosition();
            if (id == 0)
                car.SetupPlayer(setup);
            else
                car.SetupAsOpponent(setup, nullptr, nullptr, nullptr);
            // The world owns the cars, so these pointers are good only until world.reset() below.
            cars.push_back(&car);
        }
        // A loop of its own, so that no car starts before all five are set up.
        for (CarController* car : cars)
            car->StartRace();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        // 90 s at 0.02 s a step makes 4500 frames.
        world->RunFrames(static_cast<int>(GameSeconds / Step), Step);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        // Destroys the cars while the track they follow still exists: track is declared after
        // world and would otherwise go first. The timer is paused, so the teardown is not
        // measured.
        world.reset();
        // The timer has to run again before the loop goes round, because the next iteration, or
        // the end of the loop, pauses it.
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["wall_s"] = wallSeconds / runs;
    // Three runs that take 1.5 s in all would give wall_s 0.5 and game_per_wall 90 * 3 / 1.5 =
    // 180.
    state.counters["game_per_wall"] = GameSeconds * runs / wallSeconds;
}
// The fixed count stops the library from choosing its own number of these long runs.
BENCHMARK(BM_FiveCarsNinetySeconds)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
