// A whole race in the windowed game, as a player at 540 x 960 sees it: the
// game composed with the OpenGL renderer (SDL's offscreen driver when there is
// no display; Mesa's software driver on these machines), the test driver
// steering and pressing play, on a shipped track of each location.
//
// WindowedRace/1 (SkyCity) and /2 (Port): the work of each race frame (game
// logic, physics and drawing; the frame-rate wait left out), its median and
// 99th percentile in ms, and the share of frames that fit a 60 fps frame; the
// goal is the 99th percentile within 16.7 ms. draws_median and draws_most:
// the draw calls of a race frame, with the cars, the crowd and the HUD (goal:
// 150). peak_rss_MB: the process's peak resident memory after the race (goal:
// a windowed race in 250 MB).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameRig.h"
#include "engine/base/Log.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/NullHaptics.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "game/RaceTestDriver.h"

namespace {

using Clock = std::chrono::steady_clock;
using CodeBase::Infrastructure::GameComposition;
using CodeBase::Infrastructure::GameSetup;
using CodeBase::Infrastructure::RaceTestDriver;

constexpr int Level = 12;
constexpr double Frame = 1.0 / 60.0;
constexpr int FrameLimit = 60 * 60 * 5;

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kB on Linux
}

void WindowedRace(benchmark::State& state)
{
    const int location = static_cast<int>(state.range(0));
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    std::vector<double> frames;
    std::vector<int> draws;
    for (auto _ : state) {
        Engine::WindowSettings window;
        window.vsync = false; // time the work, not the display
        auto renderer = Engine::GlRenderer::Create(window);
        if (!renderer) {
            state.SkipWithError("no OpenGL window");
            return;
        }
        Engine::GlRenderer* gl = renderer.get();
        auto device = std::make_unique<Engine::DesktopDevice>();
        device->SetScreenSize(gl->Width(), gl->Height());
        GameSetup setup = Bench::GameAt(SKYPORT_DATA_DIR, Level, location, {1, 2});
        setup.renderer = std::move(renderer);
        setup.device = std::move(device);
        setup.haptics = std::make_unique<Engine::NullHaptics>();
        GameComposition game(std::move(setup));
        game.Input().SetScreen(gl->Width(), gl->Height());
        if (!game.Boot())
            throw std::runtime_error("no scene Initial");
        RaceTestDriver driver(game.World(), {.autopilot = true, .races = 1, .report = {}});
        frames.clear();
        draws.clear();
        for (int frame = 0; frame < FrameLimit && !driver.Done(); ++frame) {
            gl->Window().PollEvents();
            const auto begin = Clock::now();
            game.Frame(Frame);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            driver.Update();
            if (driver.RaceStarted()) {
                frames.push_back(ms);
                draws.push_back(gl->LastFrame().drawCalls);
            }
        }
        if (!driver.Done())
            throw std::runtime_error("the race did not complete");
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&frames](double share) {
        return frames.empty() ? 0.0 : frames[std::min(frames.size() - 1, static_cast<std::size_t>(share * frames.size()))];
    };
    const double fitting = static_cast<double>(std::upper_bound(frames.begin(), frames.end(), 1000.0 * Frame) - frames.begin());
    std::sort(draws.begin(), draws.end());
    state.counters["draws_median"] = draws.empty() ? 0.0 : draws[draws.size() / 2];
    state.counters["draws_most"] = draws.empty() ? 0.0 : draws.back();
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["within_60fps"] = frames.empty() ? 0.0 : fitting / static_cast<double>(frames.size());
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    state.SetLabel(location == 1 ? "SkyCity" : "Port");
}
BENCHMARK(WindowedRace)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
