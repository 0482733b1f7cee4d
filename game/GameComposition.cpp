/*
 * Assembles one run of the game and drives it. The constructor fills the gaps in the setup,
 * registers component types and asset loaders, then attaches the subsystems, the service container
 * and the platform to the world. Boot loads the first scene, and Frame advances the input and then
 * the world. RunHeadless repeats Frame after Boot and judges progress by the active state of the
 * state machine, which is reached through an object in the scene and looked up anew on each query.
 */
#include "game/GameComposition.h"
#include "game/IStartupWait.h"

#include <string>

#include "core/GameStateMachine.h"
#include "core/SceneLoader.h"
#include "core/WorldServices.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/base/Log.h"
#include "engine/device/NullDevice.h"
#include "engine/device/RecordingHaptics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/GameAssetLoaders.h"
#include "game/GameBootstrapper.h"
#include "game/GameComponents.h"
#include "game/GameLoopState.h"

namespace CodeBase::Infrastructure {

namespace {
// TDefault is constructed only when nothing was given. The result is never null, which the
// accessors that dereference these pointers rely on.
template <typename T, typename TDefault> std::unique_ptr<T> OrDefault(std::unique_ptr<T> given)
{
    return given ? std::move(given) : std::make_unique<TDefault>();
}
} // namespace

GameComposition::GameComposition(GameSetup setup)
    : _device(OrDefault<Engine::IDevice, Engine::NullDevice>(std::move(setup.device)))
    , _haptics(OrDefault<Engine::IHaptics, Engine::RecordingHaptics>(std::move(setup.haptics)))
    , _preferences(OrDefault<Engine::IPreferenceStore, Engine::MemoryPreferenceStore>(std::move(setup.preferences)))
    , _audio(setup.audio)
    , _random(setup.seed)
    , _database(setup.dataDir)
    , _templates(_database, _registry)
{
    // _templates took references to both registries in the initializer list, while they were still
    // empty. They are filled here, before Boot can load a scene.
    GameComponents::Register(_registry);
    GameAssetLoaders::Register(_database);
    _templates.Install(_world);
    _world.AddSubsystem(std::make_unique<Engine::AudioSubsystem>(_world, _audio));
    Engine::PhysicsWorld::Get(_world);
    Engine::TweenManager::For(_world);
    // Nothing watches a headless run: its null renderer takes no draws.
    Engine::RenderSystem& render = Engine::RenderSystem::Install(_world,
        setup.renderer ? std::move(setup.renderer)
                       : std::make_unique<Engine::NullRenderer>(Engine::NullRenderer::DefaultWidth,
                             Engine::NullRenderer::DefaultHeight, Engine::NullRenderer::Draws::Skipped));
    // The finish crowd, the coins and the cars' wheels are many small meshes.
    render.Settings().mergeSmallDraws = true;
    render.Settings().sortOpaqueNearToFar = true;
    Engine::UiSystem::Of(_world).SetInput(&_input);
    Services::WorldServices::Install(_world, _services);
    _platform = &GamePlatform::Install(_world,
        {*_preferences, _random, _database, _templates, *_device, *_haptics, &_audio.Mixer()}, std::move(setup.sdk));
}

GameComposition::~GameComposition()
{
    // This body runs while all members are still alive, so whatever reacts to the pause can still
    // write to _preferences.
    _world.SetApplicationPaused(true);
}

bool GameComposition::Boot()
{
    if (!_world.LoadScene(ScenePath::Initial)) {
        Engine::Log::Error("App", "Scene \"Initial\" is missing from " + _database.DataFolder().string());
        return false;
    }
    Engine::Log::Info(SceneLoader::TraceTag, "scene: Initial");
    return true;
}

void GameComposition::Frame(double realDeltaSeconds)
{
    _input.BeginFrame();
    _world.Frame(realDeltaSeconds);
}

int GameComposition::RunHeadless(std::optional<int> frames)
{
    if (!Boot())
        return 1;
    // A given count is run in full, even past the game loop, and not reaching the loop is then no
    // error: 10 makes ten frames and returns 0 unless start-up fails, and 0 only boots.
    const int count = frames.value_or(HeadlessStartupFrames);
    for (int frame = 0; frame < count; ++frame) {
        Frame(Engine::Time::HeadlessFrameSeconds);
        if (!StartupFailure().empty())
            return 1;
        if (!frames && InGameLoop())
            break;
    }
    if (!frames && !InGameLoop()) {
        Engine::Log::Error("App", "Start-up did not reach the game loop within " + std::to_string(count) + " frames");
        return 1;
    }
    return 0;
}

GameBootstrapper* GameComposition::Bootstrapper() const
{
    return _world.FindObjectOfType<GameBootstrapper>(true);
}

States::GameStateMachine* GameComposition::Machine() const
{
    GameBootstrapper* bootstrapper = Bootstrapper();
    return bootstrapper ? bootstrapper->StateMachine() : nullptr;
}

std::string_view GameComposition::StartupFailure() const
{
    const States::GameStateMachine* machine = Machine();
    // No machine, no active state and a state that is not an IStartupWait all end as an empty
    // view, because dynamic_cast of a null pointer gives null.
    const auto* waiting = machine ? dynamic_cast<const IStartupWait*>(machine->ActiveState()) : nullptr;
    return waiting ? waiting->Failure() : std::string_view();
}

bool GameComposition::InGameLoop() const
{
    const States::GameStateMachine* machine = Machine();
    return machine && dynamic_cast<const States::GameLoopState*>(machine->ActiveState()) != nullptr;
}

} // namespace CodeBase::Infrastructure
