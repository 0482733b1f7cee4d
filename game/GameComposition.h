#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "core/AllServices.h"
#include "core/CoreFwd.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/IDevice.h"
#include "engine/device/IHaptics.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/IPreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/World.h"
#include "game/GameFwd.h"
#include "game/GamePlatform.h"

namespace CodeBase::Infrastructure {

// What one run of the game is built over, chosen by whoever starts it: the
// app from its command line, the test rig with its stand-ins. Whatever is
// left empty gets the headless choice, so a headless run only names its
// content, its saves and its seed.
struct GameSetup {
    std::filesystem::path dataDir; // authored content
    // Where the records and switches are kept. Empty: in memory, gone with the run.
    std::unique_ptr<Engine::IPreferenceStore> preferences;
    // Empty: the null renderer taking no draws (nothing collected or drawn;
    // layout and text still measured). A test that counts draws gives its own.
    std::unique_ptr<Engine::IRenderer> renderer;
    // Empty: the null device (a phone-sized portrait screen, English).
    std::unique_ptr<Engine::IDevice> device;
    // Empty: recording haptics (supported, every pulse written down).
    std::unique_ptr<Engine::IHaptics> haptics;
    // The sound output; openDevice = false mixes for nobody (tests).
    Engine::AudioSettings audio;
    int seed = 0; // the global generator's
    // How the vendor services' stand-ins answer (tests script them).
    PlatformSdkSettings sdk;
};

// One run of the game, composed in this one place for the app and for the
// tests: the world with its facilities (physics, tweens, rendering, sound,
// UI input, the game's component types and asset loaders), the platform the
// game runs on (GamePlatform) and the service container of this game alone
// (reached through the world, WorldServices). The rest follows in the frames
// after Boot: scene "Initial"'s start-up object builds the state machine,
// whose first state composes every service (BootstrapState), and scene
// "Gameplay"'s root wires the scene managers (Managers). A new facility is
// added here, a new service in BootstrapState, a new scene manager's wiring
// in Managers; the app and the test rig then get it alike, because neither
// builds any of it itself.
//
//     GameComposition game(std::move(setup));
//     if (!game.Boot())                  // scene "Initial"; start-up begins in the first frame
//         return 1;
//     while (running)
//         game.Frame(seconds);           // input, then one frame of the world
//
// Destroying it tells the game the app went to the background first, so
// the game flushes what it has not saved yet; then the world goes, and the
// services after it.
class GameComposition {
public:
    // Without --frames a headless run goes until start-up reaches the game
    // loop, and gives up after this many frames (a minute of game).
    static constexpr int HeadlessStartupFrames = 3600;

    explicit GameComposition(GameSetup setup);
    ~GameComposition();
    GameComposition(const GameComposition&) = delete;
    GameComposition& operator=(const GameComposition&) = delete;

    // Loads scene "Initial" (logged as "scene: Initial" for --trace). False,
    // with the reason logged, when the content has no such scene.
    bool Boot();
    // One frame: this frame's input, then the world's frame of
    // `realDeltaSeconds` of real time.
    void Frame(double realDeltaSeconds);
    // Boots and runs headless frames of the fixed headless length: `frames`
    // of them, or, when none are given, until start-up reaches the game loop
    // (at most HeadlessStartupFrames). The process exit code: 0, or 1 when
    // the scene is missing or start-up never reached the loop.
    int RunHeadless(std::optional<int> frames);

    // Whether start-up has brought the game into its loop.
    bool InGameLoop() const;
    // Why start-up stopped for good (content that cannot run); empty while
    // it goes on or after it reached the loop.
    std::string_view StartupFailure() const;
    // Null until scene "Initial" is loaded and its start-up object started.
    GameBootstrapper* Bootstrapper() const;
    States::GameStateMachine* Machine() const;

    Engine::World& World() { return _world; }
    const Engine::World& World() const { return _world; }
    Engine::InputSystem& Input() { return _input; }
    GamePlatform& Platform() { return *_platform; }
    // This game's services; complete once BootstrapState was built.
    Services::AllServices& Container() { return _services; }
    Engine::IPreferenceStore& Preferences() { return *_preferences; }
    Engine::IDevice& Device() { return *_device; }
    Engine::IHaptics& Haptics() { return *_haptics; }
    Engine::AssetDatabase& Assets() { return _database; }

private:
    // In the order they are built; each outlives what is built after it.
    std::unique_ptr<Engine::IDevice> _device;
    std::unique_ptr<Engine::IHaptics> _haptics;
    std::unique_ptr<Engine::IPreferenceStore> _preferences;
    Engine::AudioSystem _audio;
    Engine::Random _random;
    Engine::AssetDatabase _database;
    Engine::ComponentRegistry _registry;
    Engine::TemplateLibrary _templates;
    Engine::InputSystem _input;
    Services::AllServices _services;
    Engine::World _world;
    GamePlatform* _platform = nullptr;
};

} // namespace CodeBase::Infrastructure
