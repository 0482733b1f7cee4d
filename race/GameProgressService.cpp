#include "race/GameProgressService.h"

#include "core/IPersistentProgressService.h"

namespace CodeBase::Race {

GameProgressService::GameProgressService(Infrastructure::States::IGameStateMachine& stateMachine,
    Services::PersistentProgress::IPersistentProgressService& progressService, Platform::IAdService& adService)
    : _stateMachine(stateMachine)
    , _progressService(progressService)
    , _adService(adService)
{
}

void GameProgressService::Reset()
{
    _raceProgress.Reset();
    _raceLevel = _progressService.Progress().LevelId;
    _isFinished = false;
    _alreadyRevived = false;
    _replayWatched = false;
    _coinsReward = DefaultCoinsReward;
}

} // namespace CodeBase::Race
