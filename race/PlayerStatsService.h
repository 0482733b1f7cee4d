#pragma once

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "race/IPlayerStatsService.h"
#include "race/RaceFwd.h"

namespace CodeBase::Race {

// Counts wins, losses, tricks, water falls and eliminations in the player
// record; nothing counts while the replay plays.
class PlayerStatsService final : public IPlayerStatsService {
public:
    PlayerStatsService(Services::PersistentProgress::IPersistentProgressService& progressService,
        IScoreProcessor& scoreProcessor, IRaceReplayState& raceReplay);

    void RegisterWin() override;
    void Initialize() override;
    void RegisterTrick() override;
    // One loss; a fall (not finished) in Port is also a water fall.
    void RegisterLoss(bool finished) override;

private:
    Data::PlayerStats& Stats() const;

    Services::PersistentProgress::IPersistentProgressService& _progressService;
    IScoreProcessor& _scoreProcessor;
    IRaceReplayState& _raceReplay;
    Data::PlayerStats* _playerStats = nullptr;
    Data::LocationProgress* _location = nullptr;
    Engine::Subscription _eliminations;
};

} // namespace CodeBase::Race
