// skyport: the game. Windowed by default; --headless runs the same game with
// the null renderer, a fixed 1/60 s frame and no sound card, for tests,
// benchmarks and servers.
#include "app/CommandLine.h"

#include "core/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/NullHaptics.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/render/GlRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComposition.h"
#include "game/RaceTestDriver.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>

namespace {

using CodeBase::Infrastructure::GameComposition;
using CodeBase::Infrastructure::GameSetup;

// --trace: the game-flow lines (states entered, scenes loaded) on stdout.
void PrintFlow(Engine::LogLevel, std::string_view tag, std::string_view message, void*)
{
    if (tag != CodeBase::Infrastructure::SceneLoader::TraceTag)
        return;
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// What the command line chooses of a run; the rest is the headless choice
// (null renderer and device, recording haptics) until a windowed run
// replaces it.
GameSetup SetupFor(const Skyport::CommandLine& options)
{
    GameSetup setup;
    setup.dataDir = options.dataDir;
    setup.preferences = std::make_unique<Engine::FilePreferenceStore>(options.saveDir);
    setup.seed = options.seed ? static_cast<int>(*options.seed) : static_cast<int>(std::random_device{}());
    // A run nobody plays (headless, driven by the autopilot, or taking a
    // screenshot) answers the consent dialogs by script, No unless told
    // otherwise; a played window asks the player on screen.
    const bool played = !options.headless && !options.autopilot && !options.races && options.screenshot.empty();
    const std::string consent = options.consent.value_or(played ? "ask" : "no");
    if (consent == "ask") {
        // The vendor's consent form waits for the player too.
        setup.sdk.consentDialogAnswer.reset();
        setup.sdk.consent.form.answeredByPlayer = true;
    }
    else
        setup.sdk.consentDialogAnswer
            = consent == "yes" ? CodeBase::Platform::ConsentState::Yes : CodeBase::Platform::ConsentState::No;
    // The store's review card stays until the player closes it.
    setup.sdk.review.launch.answeredByPlayer = played;
    setup.sdk.roomsServer = options.rooms;
    // Nobody listens to a headless run: its sounds are mixed nowhere, and it
    // does not wait on a sound card's clock, not even to close one.
    setup.audio.openDevice = !options.headless;
    return setup;
}

void PrintLine(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

CodeBase::Infrastructure::RaceTestDriver::Options DriverOptions(const Skyport::CommandLine& options)
{
    CodeBase::Infrastructure::RaceTestDriver::Options driver;
    driver.autopilot = options.autopilot;
    driver.races = options.races;
    driver.watchReplay = options.watchReplay;
    driver.online = options.online;
    if (options.trace)
        driver.report = PrintLine;
    return driver;
}

// --races: frames until that many races are complete; a race that takes
// longer than this (game stuck, car parked) ends the run with status 1.
constexpr int MaxFramesPerRace = 60 * 60 * 5;

int RunHeadless(const Skyport::CommandLine& options)
{
    auto game = std::make_unique<GameComposition>(SetupFor(options));
    if (!options.races && !options.autopilot) {
        const int code = game->RunHeadless(options.frames);
        if (code == 0 && !options.screenshot.empty())
            Engine::Log::Warning("App", "--screenshot needs a renderer; a headless run draws nothing");
        return code;
    }
    if (!game->Boot())
        return 1;
    CodeBase::Infrastructure::RaceTestDriver driver(game->World(), DriverOptions(options));
    if (options.trial)
        driver.RunTrialStage(*options.trial, options.stage);
    const int limit = options.frames.value_or(MaxFramesPerRace * (options.races.value_or(1) + 1));
    // Online, the room's clock is real time: frames keep pace with it.
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now();
    const auto frameLength
        = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Engine::Time::HeadlessFrameSeconds));
    for (int frame = 0; frame < limit && !driver.Done(); ++frame) {
        if (options.online) {
            due += frameLength;
            std::this_thread::sleep_until(due);
        }
        game->Frame(Engine::Time::HeadlessFrameSeconds);
        if (!game->StartupFailure().empty())
            return 1;
        driver.Update();
        if (driver.Failed())
            return 1;
    }
    if (options.races && !driver.Done()) {
        Engine::Log::Error("App",
            "Only " + std::to_string(driver.CompletedRaces()) + " of " + std::to_string(*options.races)
                + " races completed within " + std::to_string(limit) + " frames");
        std::fprintf(stderr, "skyport: only %d of %d races completed\n", driver.CompletedRaces(), *options.races);
        return 1;
    }
    return 0;
}

int RunWindowed(const Skyport::CommandLine& options)
{
    // Without a display the game still renders, into SDL's offscreen driver, so
    // screenshots work on build machines.
    const bool haveDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!haveDisplay && std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);

    auto renderer = Engine::GlRenderer::Create({});
    if (!renderer)
        return 1;
    Engine::GlRenderer* gl = renderer.get();
    auto device = std::make_unique<Engine::DesktopDevice>();
    device->SetScreenSize(gl->Width(), gl->Height());
    GameSetup setup = SetupFor(options);
    setup.renderer = std::move(renderer);
    setup.device = std::move(device);
    setup.haptics = std::make_unique<Engine::NullHaptics>();
    auto game = std::make_unique<GameComposition>(std::move(setup));
    game->Input().SetScreen(gl->Width(), gl->Height());
    gl->Window().SetEventListener([&game](const SDL_Event& event) {
        game->Input().HandleEvent(event);
        Engine::UiSystem::Of(game->World()).HandleEvent(event); // typed text for input fields
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            game->World().SetApplicationPaused(true);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            game->World().SetApplicationPaused(false);
    });
    if (!game->Boot())
        return 1;
    CodeBase::Infrastructure::RaceTestDriver driver(game->World(), DriverOptions(options));
    if (options.trial)
        driver.RunTrialStage(*options.trial, options.stage);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!gl->Window().PollEvents())
            break;
        const auto now = Clock::now();
        game->Frame(std::chrono::duration<double>(now - last).count());
        driver.Update();
        if (driver.Done() || driver.Failed())
            break;
        last = now;
        // Honour the game's frame-rate target on top of vertical sync.
        if (const int target = game->World().GetTime().targetFrameRate; target > 0) {
            const auto due
                = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(due);
        }
    }
    if (!options.screenshot.empty() && !gl->SaveScreenshot(options.screenshot))
        return 1;
    return driver.Failed() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    Skyport::ParseResult parsed = Skyport::ParseCommandLine(argc, argv);
    if (!parsed.options)
        return parsed.exitCode;
    Skyport::CommandLine options = *parsed.options;
    const bool dataDirGiven = !options.dataDir.empty();
    if (!dataDirGiven)
        options.dataDir = Skyport::DefaultDataDir(Skyport::ExecutablePath(argv[0]));

    Engine::Log::SetFile(options.saveDir / "skyport.log");
    if (options.dataDir.empty()) {
        Engine::Log::Error("App", "The game's content is neither installed beside this program nor in its source tree; "
                                  "give its folder with --data-dir");
        return 1;
    }
    if (!dataDirGiven)
        Engine::Log::Info("App", "Content from " + options.dataDir.string());
    if (options.trace)
        Engine::Log::SetSink(&PrintFlow, nullptr);
    if (options.headless)
        setenv("SDL_AUDIODRIVER", "dummy", 0);

    const int code = options.headless ? RunHeadless(options) : RunWindowed(options);
    Engine::Log::SetSink(nullptr, nullptr);
    SDL_Quit();
    return code;
}
