// Whole headless campaign races through the normal frame loop, on the
// development test track: the game booted with a record at level 25, the
// test driver steering the player's car, one race from the press of play to
// the next race built behind the home screen.
//
// CampaignRace/5: one race against four rivals; wall time per race and the
// speed-up (game seconds raced per wall second; the goal is 360x or more on
// one core). CostPerCar: the same race with 1 and with 5 drivers, reported
// as the extra wall time per car per physics step (0.02 s of game time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "GameRig.h"
#include "engine/time/Time.h"
#include "game/RaceTestDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
using CodeBase::Infrastructure::GameComposition;
using CodeBase::Infrastructure::RaceTestDriver;

constexpr int Level = 25;
constexpr double PhysicsStep = 0.02;
constexpr int FrameLimit = 60 * 60 * 10;

struct RaceRun {
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;
};

// Boots a game at level 25, lets the driver race one race and times the race
// (the press of play to the next race built).
RaceRun RunOneRace(int drivers)
{
    GameComposition game(Bench::GameAt(Bench::TestTrackData("bench", drivers), Level));
    if (!game.Boot())
        throw std::runtime_error("no scene Initial");
    RaceRun run;
    Clock::time_point started{};
    double gameStart = 0.0;
    bool racing = false;
    RaceTestDriver driver(game.World(), {.autopilot = true, .races = 1, .report = {}});
    for (int frame = 0; frame < FrameLimit && !driver.Done(); ++frame) {
        game.Frame(Engine::Time::HeadlessFrameSeconds);
        driver.Update();
        if (!racing && driver.RaceStarted()) {
            racing = true;
            started = Clock::now();
            gameStart = game.World().GetTime().time;
        }
    }
    if (!driver.Done())
        throw std::runtime_error("the race did not complete");
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    run.gameSeconds = game.World().GetTime().time - gameStart;
    return run;
}

void CampaignRace(benchmark::State& state)
{
    const int drivers = static_cast<int>(state.range(0));
    double wall = 0.0;
    double gameTime = 0.0;
    for (auto _ : state) {
        const RaceRun run = RunOneRace(drivers);
        state.SetIterationTime(run.wallSeconds);
        wall += run.wallSeconds;
        gameTime += run.gameSeconds;
    }
    state.counters["game_s"] = gameTime / static_cast<double>(state.iterations());
    state.counters["speedup"] = wall > 0.0 ? gameTime / wall : 0.0;
}
BENCHMARK(CampaignRace)->Arg(5)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void CostPerCar(benchmark::State& state)
{
    double perCarStep = 0.0;
    for (auto _ : state) {
        const RaceRun solo = RunOneRace(1);
        const RaceRun full = RunOneRace(5);
        const double soloStep = solo.wallSeconds / (solo.gameSeconds / PhysicsStep);
        const double fullStep = full.wallSeconds / (full.gameSeconds / PhysicsStep);
        perCarStep += (fullStep - soloStep) / 4.0;
        state.SetIterationTime(solo.wallSeconds + full.wallSeconds);
    }
    state.counters["us_per_car_step"] = 1e6 * perCarStep / static_cast<double>(state.iterations());
}
BENCHMARK(CostPerCar)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
