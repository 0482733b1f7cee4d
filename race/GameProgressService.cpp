#include "race/GameProgressService.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/IPersistentProgressService.h"
#include "engine/base/Log.h"
#include "engine/math/Mathf.h"

namespace CodeBase::Race {

GameProgressService::GameProgressService(Infrastructure::States::IGameStateMachine& stateMachine,
    Services::PersistentProgress::IPersistentProgressService& progressService, Platform::IAdService& adService,
    std::function<void()> enterGameLoop)
    : _stateMachine(stateMachine)
    , _progressService(progressService)
    , _adService(adService)
    , _enterGameLoop(std::move(enterGameLoop))
{
}

void GameProgressService::Reset()
{
    _raceProgress.Reset();
    _raceLevel = _progressService.Progress().LevelId;
    _isFinished = false;
    _alreadyRevived = false;
    _replayWatched = false;
    _raceCompleteBonusAdded = false;
    _coinsReward = DefaultCoinsReward;
}

int GameProgressService::RaceCompleteBonusFor(int levelId)
{
    const int levelBonus = std::clamp(levelId / StepLevelsCount * LevelBonusStep, 0, MaxLevelBonus);
    return RaceCompleteCoinsBonusBase + levelBonus;
}

void GameProgressService::AddRaceCompleteBonus()
{
    // The result screen asks again each time it opens (coming back from the
    // replay, for one); the race pays its bonus once.
    if (_replayWatched || _raceCompleteBonusAdded)
        return;
    _raceCompleteBonusAdded = true;
    _coinsReward
        = Engine::Mathf::SaturatingAdd(_coinsReward, RaceCompleteBonusFor(_progressService.Progress().LevelId));
}

void GameProgressService::PickupCoin()
{
    _coinsReward = Engine::Mathf::SaturatingAdd(_coinsReward, 1);
}

void GameProgressService::ClaimRewardMultiply(int multiplier)
{
    if (multiplier < 0)
        throw std::invalid_argument("ClaimRewardMultiply with a negative multiplier: " + std::to_string(multiplier));
    const int paid
        = Engine::Mathf::SaturateToInt(static_cast<double>(_coinsReward) * static_cast<double>(multiplier));
    _coinsReward = 0;
    if (paid != 0)
        _progressService.Progress().Money.AddCoins(paid);
}

void GameProgressService::Revive()
{
    // No mode offers a revive (CanRevive is false); the flag is kept so the
    // race cannot be revived twice should one ever do.
    _alreadyRevived = true;
    Engine::Log::Warning("Race", "A revive was asked for, but no race offers one");
}

void GameProgressService::SkipRace()
{
    _progressService.Progress().NextLevel();
    if (_enterGameLoop)
        _enterGameLoop();
    else
        Engine::Log::Error("Race", "A race was skipped without a game loop to build the next one");
}

} // namespace CodeBase::Race
