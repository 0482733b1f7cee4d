#pragma once

#include "core/CoreFwd.h"
#include "core/IGameProgressService.h"
#include "core/RaceProgress.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Race {

// The progress of the race being run. The coin claims, the race-complete
// bonus is added once per won race; the skip comes with the fail screen.
class GameProgressService final : public IGameProgressService {
public:
    static constexpr int DefaultCoinsReward = 10;
    static constexpr int RaceCompleteCoinsBonusBase = 75;
    static constexpr int LevelBonusStep = 5;
    static constexpr int StepLevelsCount = 5;
    static constexpr int MaxLevelBonus = 80;

    GameProgressService(Infrastructure::States::IGameStateMachine& stateMachine,
        Services::PersistentProgress::IPersistentProgressService& progressService, Platform::IAdService& adService);

    int CoinsReward() const override { return _coinsReward; }
    bool IsFinished() const override { return _isFinished; }
    void SetFinished(bool finished) override { _isFinished = finished; }
    int RaceLevel() const override { return _raceLevel; }
    Data::RaceProgress& RaceProgress() override { return _raceProgress; }
    void Reset() override;
    void PickupCoin() override;
    // 75 + (LevelId / 5) x 5 (at most 80 more), unless the race's replay was
    // watched; only the first call of a race adds.
    void AddRaceCompleteBonus() override;
    void ClaimReward() override;
    // The race-complete bonus at a level.
    static int RaceCompleteBonusFor(int levelId);

private:
    Infrastructure::States::IGameStateMachine& _stateMachine;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    Platform::IAdService& _adService;
    Data::RaceProgress _raceProgress;
    int _raceLevel = 0;
    bool _isFinished = false;
    bool _alreadyRevived = false;
    bool _replayWatched = false;
    bool _bonusAdded = false;
    int _coinsReward = DefaultCoinsReward;
};

} // namespace CodeBase::Race
