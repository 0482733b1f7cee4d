/*
 * Keeps the coin reward of one race from its reset to its claim: pick-ups and a single completion
 * bonus raise it, and the claim moves it into the player's money.
 */
#include "race/GameProgressService.h"

#include <algorithm>

#include "engine/math/Mathf.h"

#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"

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
    _bonusAdded = false;
}

void GameProgressService::PickupCoin()
{
    _coinsReward = Engine::Mathf::SaturatingAdd(_coinsReward, 1);
}

int GameProgressService::RaceCompleteBonusFor(int levelId)
{
    // The step count is clamped before it is multiplied, to 0..16. Level 12 gives 2 steps and 85
    // coins in all, level 1000 gives 200 steps cut to 16 and so 155.
    const int levelBonus = std::clamp(levelId / StepLevelsCount, 0, MaxLevelBonus / LevelBonusStep) * LevelBonusStep;
    return RaceCompleteCoinsBonusBase + levelBonus;
}

void GameProgressService::AddRaceCompleteBonus()
{
    if (_bonusAdded || _replayWatched)
        return;
    _bonusAdded = true;
    _coinsReward = Engine::Mathf::SaturatingAdd(
        _coinsReward, RaceCompleteBonusFor(_progressService.Progress().LevelId));
}

void GameProgressService::ClaimReward()
{
    _progressService.Progress().Money.AddCoins(_coinsReward);
    // Emptied after paying, so a repeated claim adds zero.
    _coinsReward = 0;
}

} // namespace CodeBase::Race
