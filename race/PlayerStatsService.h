#pragma once

#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "race/IPlayerStatsService.h"
#include "race/RaceFwd.h"

namespace CodeBase::Race {

// Counts wins, losses, tricks, water falls and eliminations in the player
// record. Wins, tricks and eliminations do not count while the replay plays.
// Counters stop at the int limit rather than wrap.
//
// The record is looked up through the progress service on every count, so a
// record loaded again (or replaced) is the one counted in, never the one it
// replaced.
class PlayerStatsService final : public IPlayerStatsService {
public:
    PlayerStatsService(Services::PersistentProgress::IPersistentProgressService& progressService,
        IScoreProcessor& scoreProcessor, IRaceReplayState& raceReplay);

    // Starts counting the score processor's eliminations; a second call does
    // nothing. The Register calls throw std::logic_error before it.
    void Initialize() override;
    void RegisterWin() override;
    void RegisterTrick() override;
    // One loss; a fall (not finished) in Port is also a water fall.
    void RegisterLoss(bool finished) override;

private:
    Data::PlayerStats& Stats() const;
    void RegisterElimination();

    Services::PersistentProgress::IPersistentProgressService& _progressService;
    IScoreProcessor& _scoreProcessor;
    IRaceReplayState& _raceReplay;
    bool _initialized = false;
    Engine::Subscription _eliminations;
};

} // namespace CodeBase::Race
