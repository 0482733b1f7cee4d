#pragma once

#include <memory>

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "game/GameFwd.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Infrastructure::States {

// The first game state. Constructing it composes every service of the game
// in one fixed order, handing each its dependencies through its constructor,
// and then registers them in the container in a second fixed order; no
// service fetches anything from the container while this runs. Entering it
// passes on to loading the player's records.
//
// Besides the services the game's own, the composition hands services the
// platform they run on (preference store, device, vendor services) from
// `platform`.
class BootstrapState final : public IStateSimple {
public:
    BootstrapState(std::shared_ptr<GameStateMachine> stateMachine, ICoroutineRunner& runner, SceneLoader& sceneLoader,
        Services::AllServices& services, GamePlatform& platform);
    ~BootstrapState() override;

    void Enter() override;
    void Exit() override { }

    // The race modes' view of the gameplay scene, made here for the campaign
    // mode and shared with the online mode; it lives as long as the machine.
    Race::IRaceResultScene& RaceScene() const;

private:
    void RegisterServices();

    ICoroutineRunner& _runner;
    // The machine owns this state, so the state does not own the machine
    // back (the pair would never be freed); the weak half is what the
    // container registration takes.
    GameStateMachine& _stateMachine;
    std::weak_ptr<GameStateMachine> _stateMachineShared;
    SceneLoader& _sceneLoader;
    Services::AllServices& _services;
    GamePlatform& _platform;

    // Made during composition and kept for the run, but not services.
    std::unique_ptr<Platform::IAppReviewProvider> _reviewProvider;
    // The consent dialogs on screen; null while the platform scripts them.
    std::unique_ptr<Platform::IConsentDialogs> _consentDialogs;
    std::unique_ptr<ManagersRaceScene> _raceScene;
    std::unique_ptr<Race::CampaignMode> _campaignMode;
    std::unique_ptr<Trials::TrialAnalytics> _trialAnalytics;
};

} // namespace CodeBase::Infrastructure::States
