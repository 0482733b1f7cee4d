#pragma once

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "garage/GarageFwd.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"

namespace CodeBase::Infrastructure::States {

// The way back from a race's result: the gift screen while a gift car is
// still locked, otherwise the ad service's race-end step and the game loop.
// Leaving moves the gift meter on to the current gift.
class GiftProgressState : public IStateSimple {
public:
    GiftProgressState(IGameStateMachine& stateMachine, Garage::IGiftProgressService& giftProgress,
        Platform::IAdService& adService, Race::IRaceReplay& raceReplay);

    void Enter() override;
    void Exit() override;

private:
    void BackToGameLoop();

    IGameStateMachine& _stateMachine;
    Garage::IGiftProgressService& _giftProgress;
    Platform::IAdService& _adService;
    Race::IRaceReplay& _raceReplay;
};

} // namespace CodeBase::Infrastructure::States
