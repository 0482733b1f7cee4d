/*
 * Start finds the platform and services, builds the state machine and enters the first state;
 * after that Update acts as a watchdog over the active state. When Start gives up, the state
 * machine stays null, and Update then returns at once.
 */
#include "game/GameBootstrapper.h"

#include <string>

#include "core/AllServices.h"
#include "core/GameStateMachine.h"
#include "core/SceneLoader.h"
#include "core/WorldServices.h"
#include "engine/base/Log.h"
#include "engine/prefs/IPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/BootstrapState.h"
#include "game/GamePlatform.h"
#include "game/GameStates.h"
#include "game/IStartupWait.h"

namespace CodeBase::Infrastructure {

GameBootstrapper::GameBootstrapper() = default;

GameBootstrapper::~GameBootstrapper() = default;

Engine::RoutineHandle GameBootstrapper::StartCoroutine(Engine::Routine routine)
{
    return _routines.Start(std::move(routine));
}

void GameBootstrapper::StopCoroutine(const Engine::RoutineHandle& handle)
{
    _routines.Stop(handle);
}

void GameBootstrapper::Start()
{
    _platform = GamePlatform::Find(GetWorld());
    Services::AllServices* services = Services::WorldServices::Of(GetWorld());
    if (!_platform || !services) {
        Engine::Log::Error(
            "Flow", "The start-up object has no game platform or service container in its world; nothing starts");
        return;
    }
    GetWorld().DontDestroyOnLoad(GetObject());
    Engine::Time& time = GetTime();
    time.targetFrameRate = 60;
    time.vSyncCount = 1;
    // The states are built with a reference to the loader, so it is made first and kept as a
    // member.
    _sceneLoader = std::make_unique<SceneLoader>(*this, GetWorld());
    _stateMachine = std::make_shared<States::GameStateMachine>();
    States::GameStates::Build(_stateMachine, *this, *_sceneLoader, *services, *_platform);
    _stateMachine->Enter<States::BootstrapState>();
}

void GameBootstrapper::Update()
{
    if (!_stateMachine)
        return;
    const States::IState* active = _stateMachine->ActiveState();
    const double now = GetTime().unscaledTime;
    // A change of state restarts the clock and allows a new warning. The stored address is
    // compared, never dereferenced.
    if (active != _watchedState) {
        _watchedState = active;
        _watchedSince = now;
        _warned = false;
        return;
    }
    const auto* waiting = dynamic_cast<const IStartupWait*>(active);
    if (_warned || !waiting || waiting->AwaitedCallback().empty())
        return;
    // Unscaled time keeps counting when game time is slowed. A state first seen at 3.0 s is
    // reported at the first update from 13.0 s on.
    if (now - _watchedSince < StartupWaitWarningSeconds)
        return;
    _warned = true;
    Engine::Log::Warning("Flow",
        "Start-up has waited " + std::to_string(static_cast<int>(now - _watchedSince)) + " s for "
            + std::string(waiting->AwaitedCallback()));
}

void GameBootstrapper::OnApplicationPause(bool paused)
{
    // The platform is null before Start has run or when it found none.
    if (paused && _platform)
        _platform->Preferences().Flush();
}

} // namespace CodeBase::Infrastructure
