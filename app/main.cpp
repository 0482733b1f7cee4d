// skyport: the game. Windowed by default; --headless runs the same game with
// the null renderer, a fixed 1/60 s frame and no sound card, for tests,
// benchmarks and servers.
#include "app/CommandLine.h"

#include "core/AllServices.h"
#include "core/GameStateMachine.h"
#include "core/SceneLoader.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/device/DesktopDevice.h"
#include "engine/device/NullDevice.h"
#include "engine/device/NullHaptics.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/FilePreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/GameAssetLoaders.h"
#include "game/GameBootstrapper.h"
#include "game/GameComponents.h"
#include "game/GameLoopState.h"
#include "game/GamePlatform.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>

namespace {

using CodeBase::Infrastructure::GamePlatform;

// --trace: the game-flow lines (states entered, scenes loaded) on stdout.
void PrintFlow(Engine::LogLevel, std::string_view tag, std::string_view message, void*)
{
    if (tag != CodeBase::Infrastructure::SceneLoader::TraceTag)
        return;
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int GameSeed(const Skyport::CommandLine& options)
{
    if (options.seed)
        return static_cast<int>(*options.seed);
    return static_cast<int>(std::random_device{}());
}

// Everything one run of the game needs, in the order it must be built (and
// the reverse of the order it goes away): the sound output and the content
// outlive the world, the world outlives the services.
struct Game {
    explicit Game(const Skyport::CommandLine& options, std::unique_ptr<Engine::IRenderer> renderer,
        std::unique_ptr<Engine::IDevice> deviceIn, std::unique_ptr<Engine::IHaptics> hapticsIn)
        : device(std::move(deviceIn))
        , haptics(std::move(hapticsIn))
        , audio(Engine::AudioSettings{})
        , preferences(options.saveDir)
        , random(GameSeed(options))
        , database(options.dataDir)
        , templates(database, registry)
    {
        CodeBase::Infrastructure::GameComponents::Register(registry);
        CodeBase::Infrastructure::GameAssetLoaders::Register(database);
        templates.Install(world);
        world.AddSubsystem(std::make_unique<Engine::AudioSubsystem>(world, audio));
        Engine::PhysicsWorld::Get(world);
        Engine::TweenManager::For(world);
        render = &Engine::RenderSystem::Install(world, std::move(renderer));
        Engine::UiSystem::Of(world).SetInput(&input);
        GamePlatform::Install(world,
            {preferences, random, database, templates, *device, *haptics,
                CodeBase::Infrastructure::Services::AllServices::Container(), &audio.Mixer()});
    }

    // Lets the game flush what it keeps unsaved, as when the app goes to the
    // background.
    ~Game() { world.SetApplicationPaused(true); }

    std::unique_ptr<Engine::IDevice> device;
    std::unique_ptr<Engine::IHaptics> haptics;
    Engine::AudioSystem audio;
    Engine::FilePreferenceStore preferences;
    Engine::Random random;
    Engine::AssetDatabase database;
    Engine::ComponentRegistry registry;
    Engine::TemplateLibrary templates;
    Engine::InputSystem input;
    Engine::World world;
    Engine::RenderSystem* render = nullptr;
};

bool Boot(Game& game)
{
    if (!game.world.LoadScene(CodeBase::Infrastructure::ScenePath::Initial)) {
        Engine::Log::Error("App", "Scene \"Initial\" is missing from " + game.database.DataFolder().string());
        return false;
    }
    Engine::Log::Info(CodeBase::Infrastructure::SceneLoader::TraceTag, "scene: Initial");
    return true;
}

// Whether start-up has brought the game into its loop.
bool InGameLoop(const Engine::World& world)
{
    const auto* bootstrapper = world.FindObjectOfType<CodeBase::Infrastructure::GameBootstrapper>(true);
    const auto* machine = bootstrapper ? bootstrapper->StateMachine() : nullptr;
    return machine
        && dynamic_cast<const CodeBase::Infrastructure::States::GameLoopState*>(machine->ActiveState()) != nullptr;
}

// Without --frames a headless run goes until the game loop is reached, and
// gives up after this many frames (a minute of game) so it never hangs.
constexpr int HeadlessStartupFrames = 3600;

int RunHeadless(const Skyport::CommandLine& options)
{
    auto game = std::make_unique<Game>(options, std::make_unique<Engine::NullRenderer>(),
        std::make_unique<Engine::NullDevice>(), std::make_unique<Engine::RecordingHaptics>());
    if (!Boot(*game))
        return 1;
    const int frames = options.frames.value_or(HeadlessStartupFrames);
    for (int frame = 0; frame < frames; ++frame) {
        game->input.BeginFrame();
        game->world.Frame(Engine::Time::HeadlessFrameSeconds);
        if (!options.frames && InGameLoop(game->world))
            break;
    }
    if (!options.frames && !InGameLoop(game->world)) {
        Engine::Log::Error("App", "Start-up did not reach the game loop within " + std::to_string(frames) + " frames");
        return 1;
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

    auto renderer = Engine::GlRenderer::Create({});
    if (!renderer)
        return 1;
    Engine::GlRenderer* gl = renderer.get();
    auto device = std::make_unique<Engine::DesktopDevice>();
    device->SetScreenSize(gl->Width(), gl->Height());
    auto game = std::make_unique<Game>(
        options, std::move(renderer), std::move(device), std::make_unique<Engine::NullHaptics>());
    game->input.SetScreen(gl->Width(), gl->Height());
    gl->Window().SetEventListener([&game](const SDL_Event& event) {
        game->input.HandleEvent(event);
        Engine::UiSystem::Of(game->world).HandleEvent(event); // typed text for input fields
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            game->world.SetApplicationPaused(true);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            game->world.SetApplicationPaused(false);
    });
    if (!Boot(*game))
        return 1;

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!gl->Window().PollEvents())
            break;
        game->input.BeginFrame();
        const auto now = Clock::now();
        game->world.Frame(std::chrono::duration<double>(now - last).count());
        last = now;
        // Honour the game's frame-rate target on top of vertical sync.
        if (const int target = game->world.GetTime().targetFrameRate; target > 0) {
            const auto due
                = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
            std::this_thread::sleep_until(due);
        }
    }
    if (!options.screenshot.empty() && !gl->SaveScreenshot(options.screenshot))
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
    if (options.trace)
        Engine::Log::SetSink(&PrintFlow, nullptr);
    if (options.headless)
        setenv("SDL_AUDIODRIVER", "dummy", 0);

    const int code = options.headless ? RunHeadless(options) : RunWindowed(options);
    Engine::Log::SetSink(nullptr, nullptr);
    SDL_Quit();
    return code;
}
