#pragma once

// The whole game in one process for start-up and game-flow tests: a world
// with the real composition over a memory preference store, the shipped
// content, a headless device, recording haptics and scripted vendor
// services. Nothing is written to disk.

#include <functional>
#include <string>
#include <vector>

#include "core/AllServices.h"
#include "core/GameStateMachine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/base/Log.h"
#include "engine/device/NullDevice.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/random/Random.h"
#include "engine/scene/World.h"
#include "game/GameAssetLoaders.h"
#include "game/GameBootstrapper.h"
#include "game/GameComponents.h"
#include "game/GamePlatform.h"

namespace CodeBase::Testing {

class GameRig {
public:
    explicit GameRig(Infrastructure::PlatformSdkSettings sdk = {})
    {
        Engine::Log::SetStderrEnabled(false);
        Infrastructure::GameComponents::Register(registry);
        Infrastructure::GameAssetLoaders::Register(database);
        templates.Install(world);
        platform = &Infrastructure::GamePlatform::Install(
            world, {preferences, random, database, templates, device, haptics, services, nullptr}, std::move(sdk));
    }
    ~GameRig() { Engine::Log::SetStderrEnabled(true); }
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // Loads scene "Initial"; the start-up object starts in the first frame.
    void Boot() { world.LoadScene("Initial"); }

    // Runs headless frames until `done` holds (tested after each frame) or
    // maxFrames have passed; says whether it held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames)
    {
        for (int i = 0; i < maxFrames; ++i) {
            world.Frame(Engine::Time::HeadlessFrameSeconds);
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

    Infrastructure::GameBootstrapper* Bootstrapper() const
    {
        return world.FindObjectOfType<Infrastructure::GameBootstrapper>(true);
    }
    Infrastructure::States::GameStateMachine* Machine() const
    {
        auto* bootstrapper = Bootstrapper();
        return bootstrapper ? bootstrapper->StateMachine() : nullptr;
    }
    template <typename T> T& Service() const { return *services.Single<T>(); }

    Engine::LogCapture log;
    Engine::MemoryPreferenceStore preferences;
    Engine::Random random{7};
    Engine::AssetDatabase database{SKYPORT_DATA_DIR};
    Engine::ComponentRegistry registry;
    Engine::TemplateLibrary templates{database, registry};
    Engine::NullDevice device;
    Engine::RecordingHaptics haptics;
    Infrastructure::Services::AllServices services;
    Engine::World world;
    Infrastructure::GamePlatform* platform = nullptr;
};

} // namespace CodeBase::Testing
