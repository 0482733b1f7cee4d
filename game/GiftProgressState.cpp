#include "game/GiftProgressState.h"

#include "core/IGameStateMachine.h"
#include "engine/base/Log.h"
#include "game/FlowTrace.h"
#include "game/GameLoopState.h"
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
    if (_giftProgress.LockedGiftExists()) {
        // The gift screen, whose buttons lead back to the game loop, is not
        // built yet; rather than leave the player on a screen with no way
        // out, the way back goes on as it does without a locked gift.
        Engine::Log::Warning("Flow", "The gift screen is not available yet; going back to the game loop");
    }
    BackToGameLoop();
}

void GiftProgressState::BackToGameLoop()
{
    _adService.ShowRaceEndInterstitial([this] { _stateMachine.Enter<GameLoopState>(); });
}

void GiftProgressState::Exit()
{
    _giftProgress.UpdateCurrentGift();
}

} // namespace CodeBase::Infrastructure::States
