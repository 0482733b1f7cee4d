/*
 * Chooses what follows a race's result: the gift screen after a won race while a gift is still
 * locked, otherwise the race-end ad step and then the game loop. Enter passes control on at once,
 * and the meter is brought up to date in Exit, so that happens whichever way leads out.
 */
#include "game/GiftProgressState.h"

#include "core/IGameStateMachine.h"
#include "engine/base/Log.h"
#include "game/FlowTrace.h"
#include "game/GameLoopState.h"
#include "game/Managers.h"
#include "garage/GiftScreen.h"
#include "ui/EndGameUI.h"
#include "ui/UIManager.h"
#include "garage/IGiftProgressService.h"
#include "platform/IAdService.h"
#include "race/IRaceReplay.h"

namespace CodeBase::Infrastructure::States {

GiftProgressState::GiftProgressState(IGameStateMachine& stateMachine, Garage::IGiftProgressService& giftProgress,
    Platform::IAdService& adService, Race::IRaceReplay& raceReplay)
    : _stateMachine(stateMachine)
    , _giftProgress(giftProgress)
    , _adService(adService)
    , _raceReplay(raceReplay)
{
}

void GiftProgressState::Enter()
{
    FlowTrace::Entered("GiftProgressState");
    _raceReplay.RemoveReplayButton();
    // The meter moves for won races only; a race finished behind a rival
    // goes straight on.
    UIManager* ui = Managers::UI();
    const UI::EndGameUI* result = ui ? ui->Screen<UI::EndGameUI>() : nullptr;
    // With no win screen to ask, the race counts as won.
    const bool won = !result || result->Won();
    if (_giftProgress.LockedGiftExists() && won && ui && ui->Screen<Garage::GiftScreen>()) {
        ui->Enter<Garage::GiftScreen>();
        return;
    }
    BackToGameLoop();
}

void GiftProgressState::BackToGameLoop()
{
    // The game loop is entered from the callback, so this state stays active until the ad service
    // calls back.
    _adService.ShowRaceEndInterstitial([this] { _stateMachine.Enter<GameLoopState>(); });
}

void GiftProgressState::Exit()
{
    _giftProgress.UpdateCurrentGift();
}

} // namespace CodeBase::Infrastructure::States
