#pragma once

#include <filesystem>

// The whole game in one process for start-up and game-flow tests, composed
// exactly as the game composes itself (GameComposition), with stand-ins in
// place of what a test must control: a memory preference store, the shipped
// content, a headless device, recording haptics, no sound device and
// scripted vendor services. Nothing is written to disk.

#include <functional>
#include <string>
#include <vector>

#include "core/AllServices.h"
#include "core/GameStateMachine.h"
#include "engine/base/Log.h"
#include "engine/device/NullDevice.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/GameBootstrapper.h"
#include "game/GameComposition.h"
#include "game/GamePlatform.h"

namespace CodeBase::Testing {

class GameRig {
public:
    // `dataDir`: the content (the shipped data unless a test gives its own).
    explicit GameRig(Infrastructure::PlatformSdkSettings sdk = {}, std::filesystem::path dataDir = SKYPORT_DATA_DIR)
        : game(Setup(std::move(sdk), std::move(dataDir)))
        , preferences(static_cast<Engine::MemoryPreferenceStore&>(game.Preferences()))
        , device(static_cast<Engine::NullDevice&>(game.Device()))
        , haptics(static_cast<Engine::RecordingHaptics&>(game.Haptics()))
        , world(game.World())
        , platform(&game.Platform())
    {
    }
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // Loads scene "Initial"; the start-up object starts in the first frame.
    void Boot() { game.Boot(); }

    // Runs headless frames until `done` holds (tested after each frame) or
    // maxFrames have passed; says whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            game.Frame(Engine::Time::HeadlessFrameSeconds);
            if (done())
                return true;
        }
        return false;
    }
    bool RunUntilState(const std::string& state, int maxFrames = 600)
    {
        return RunUntil([&] { return !States().empty() && States().back() == state; }, maxFrames);
    }

    // Every "state: X" line so far, as X.
    std::vector<std::string> States() const
    {
        std::vector<std::string> states;
        const std::string& text = log.Text();
        const std::string marker = "state: ";
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
            at += marker.size();
            states.push_back(text.substr(at, text.find('\n', at) - at));
        }
        return states;
    }
    bool Logged(std::string_view fragment) const { return log.Contains(fragment); }

    // The centre of a UI object's rectangle, in screen pixels.
    static Engine::Vector2 CentreOf(const Engine::Object& object)
    {
        const auto corners = object.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A finger's tap: down at `at`, two frames, up, then `settle` frames for
    // the screens to take it (0: the test runs the frames it waits for).
    void Tap(Engine::Vector2 at, int settle = 3)
    {
        game.Input().PointerDown(at);
        RunUntil([] { return false; }, 2);
        game.Input().PointerUp(at);
        RunUntil([] { return false; }, settle);
    }
    void Tap(const Engine::Object& object, int settle = 3) { Tap(CentreOf(object), settle); }

    Infrastructure::GameBootstrapper* Bootstrapper() const { return game.Bootstrapper(); }
    Infrastructure::States::GameStateMachine* Machine() const { return game.Machine(); }
    template <typename T> T& Service() { return *game.Container().Single<T>(); }

private:
    // Quiet from the first line the game writes to the end of the rig.
    struct QuietStderr {
        QuietStderr() { Engine::Log::SetStderrEnabled(false); }
        ~QuietStderr() { Engine::Log::SetStderrEnabled(true); }
    };

    static Infrastructure::GameSetup Setup(Infrastructure::PlatformSdkSettings sdk, std::filesystem::path dataDir)
    {
        Infrastructure::GameSetup setup;
        setup.dataDir = std::move(dataDir);
        setup.preferences = std::make_unique<Engine::MemoryPreferenceStore>();
        setup.device = std::make_unique<Engine::NullDevice>();
        setup.haptics = std::make_unique<Engine::RecordingHaptics>();
        setup.audio.openDevice = false;
        setup.seed = 7;
        setup.sdk = std::move(sdk);
        return setup;
    }

    QuietStderr _quiet;

public:
    Engine::LogCapture log;
    Infrastructure::GameComposition game;
    Engine::MemoryPreferenceStore& preferences;
    Engine::NullDevice& device;
    Engine::RecordingHaptics& haptics;
    Engine::World& world;
    Infrastructure::GamePlatform* platform;
};

} // namespace CodeBase::Testing
