// skyport: the game. Windowed by default; --headless runs the same game with
// the null renderer for tests, benchmarks and servers.
#include "app/CommandLine.h"

#include "engine/base/Log.h"
#include "engine/render/GlWindow.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>

namespace {

int RunHeadless(const Skyport::CommandLine& options)
{
    const int frames = options.frames.value_or(1);
    for (int frame = 0; frame < frames; ++frame) {
        // The game loop arrives with the engine core; until then a frame is empty.
    }
    if (!options.screenshot.empty())
        Engine::Log::Warning("App", "--screenshot needs a renderer; a headless run draws nothing");
    return 0;
}

int RunWindowed(const Skyport::CommandLine& options)
{
    // Without a display the game still renders, into SDL's offscreen driver, so
    // screenshots work on build machines.
    const bool haveDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!haveDisplay && std::getenv("SDL_VIDEODRIVER") == nullptr)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);

    auto window = Engine::GlWindow::Open({});
    if (!window)
        return 1;
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!window->PollEvents())
            break;
        window->BeginFrame();
        window->Clear(0.38f, 0.62f, 0.86f);
        window->Present();
    }
    if (!options.screenshot.empty() && !window->SaveScreenshot(options.screenshot))
        return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Skyport::ParseResult parsed = Skyport::ParseCommandLine(argc, argv);
    if (!parsed.options)
        return parsed.exitCode;
    Skyport::CommandLine options = *parsed.options;
    if (options.dataDir.empty())
        options.dataDir = Skyport::DefaultDataDir(argv[0]);

    Engine::Log::SetFile(options.saveDir / "skyport.log");
    if (options.headless)
        setenv("SDL_AUDIODRIVER", "dummy", 0);

    const int code = options.headless ? RunHeadless(options) : RunWindowed(options);
    SDL_Quit();
    return code;
}
