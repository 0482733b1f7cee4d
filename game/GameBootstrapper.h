#pragma once

#include <memory>

#include "core/CoreFwd.h"
#include "core/ICoroutineRunner.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "game/GameFwd.h"

namespace CodeBase::Infrastructure {

// The start-up object of scene "Initial" and the app-wide routine runner of
// every service. When it starts it keeps itself across scene loads, asks for
// 60 frames per second with vertical sync, builds the state machine (which
// composes every service) and enters BootstrapState. It needs the world's
// GamePlatform and service container (GameComposition installs both);
// without them it logs and does nothing.
//
// A start-up state that waits for a callback for more than ten seconds of
// real time is reported once, naming what it waits for.
class GameBootstrapper : public Engine::Component, public ICoroutineRunner {
public:
    static constexpr double StartupWaitWarningSeconds = 10.0;

    GameBootstrapper();
    ~GameBootstrapper() override;

    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(const Engine::RoutineHandle& handle) override;

    States::GameStateMachine* StateMachine() const { return _stateMachine.get(); }

    void Start() override;
    void Update() override;
    // Pausing flushes the preference store; resuming does nothing.
    void OnApplicationPause(bool paused) override;

private:
    GamePlatform* _platform = nullptr;
    std::unique_ptr<SceneLoader> _sceneLoader;
    std::shared_ptr<States::GameStateMachine> _stateMachine;
    Engine::RoutineRunner _routines{*this};
    const void* _watchedState = nullptr;
    double _watchedSince = 0.0;
    bool _warned = false;
};

} // namespace CodeBase::Infrastructure
