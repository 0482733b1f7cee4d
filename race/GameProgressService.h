#pragma once

#include <functional>

#include "core/CoreFwd.h"
#include "core/IGameProgressService.h"
#include "core/RaceProgress.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Race {

// The progress of the race being run and its coin reward:
//
//   at Reset              10 coins
//   each coin picked up   +1
//   a won race's bonus    + 75 + (LevelId / 5) x 5, the level part at most
//                         80 (levels 1-4: 75, 5-9: 80, 80 and above: 155);
//                         once per race, never after the replay was watched
//   claim                 the reward (or a multiple) into the player's coins
//
// Every sum is held to the int range, so an edited save near the limit can
// never wrap into a negative balance. The player record is looked up through
// the progress service on every use.
class GameProgressService final : public IGameProgressService {
public:
    static constexpr int DefaultCoinsReward = 10;
    static constexpr int RaceCompleteCoinsBonusBase = 75;
    static constexpr int LevelBonusStep = 5;
    static constexpr int StepLevelsCount = 5;
    static constexpr int MaxLevelBonus = 80;

    // `enterGameLoop` enters the game-loop state (which lives above this
    // layer) after a skip; without it a skip only advances the level.
    GameProgressService(Infrastructure::States::IGameStateMachine& stateMachine,
        Services::PersistentProgress::IPersistentProgressService& progressService, Platform::IAdService& adService,
        std::function<void()> enterGameLoop = {});

    int CoinsReward() const override { return _coinsReward; }
    bool IsFinished() const override { return _isFinished; }
    void SetFinished(bool finished) override { _isFinished = finished; }
    int RaceLevel() const override { return _raceLevel; }
    Data::RaceProgress& RaceProgress() override { return _raceProgress; }
    void Reset() override;
    void AddRaceCompleteBonus() override;
    void PickupCoin() override;
    void ClaimReward() override { ClaimRewardMultiply(1); }
    bool CanRevive() const override { return false; }
    void Revive() override;
    void SkipRace() override;
    void ClaimRewardMultiply(int multiplier) override;
    void OnReplayWatched() override { _replayWatched = true; }

    // The bonus a won race at `levelId` adds.
    static int RaceCompleteBonusFor(int levelId);

private:
    Infrastructure::States::IGameStateMachine& _stateMachine;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    Platform::IAdService& _adService;
    std::function<void()> _enterGameLoop;
    Data::RaceProgress _raceProgress;
    int _raceLevel = 0;
    bool _isFinished = false;
    bool _alreadyRevived = false;
    bool _replayWatched = false;
    bool _raceCompleteBonusAdded = false;
    int _coinsReward = DefaultCoinsReward;
};

} // namespace CodeBase::Race
