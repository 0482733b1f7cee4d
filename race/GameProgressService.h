#pragma once

#include "core/CoreFwd.h"
#include "core/IGameProgressService.h"
#include "core/RaceProgress.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Race {

// The progress of the race being run. The coin claims, the race-complete
// bonus and the skip come with the result and fail screens.
class GameProgressService final : public IGameProgressService {
public:
    static constexpr int DefaultCoinsReward = 10;

    GameProgressService(Infrastructure::States::IGameStateMachine& stateMachine,
        Services::PersistentProgress::IPersistentProgressService& progressService, Platform::IAdService& adService);

    int CoinsReward() const override { return _coinsReward; }
    bool IsFinished() const override { return _isFinished; }
    void SetFinished(bool finished) override { _isFinished = finished; }
    int RaceLevel() const override { return _raceLevel; }
    Data::RaceProgress& RaceProgress() override { return _raceProgress; }
    void Reset() override;
    void PickupCoin() override { ++_coinsReward; }

private:
    Infrastructure::States::IGameStateMachine& _stateMachine;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    Platform::IAdService& _adService;
    Data::RaceProgress _raceProgress;
    int _raceLevel = 0;
    bool _isFinished = false;
    bool _alreadyRevived = false;
    bool _replayWatched = false;
    int _coinsReward = DefaultCoinsReward;
};

} // namespace CodeBase::Race
