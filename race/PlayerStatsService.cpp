#include "race/PlayerStatsService.h"

#include <stdexcept>

#include "core/IPersistentProgressService.h"
#include "race/IRaceReplayState.h"
#include "cars/IScoreProcessor.h"

namespace CodeBase::Race {

PlayerStatsService::PlayerStatsService(Services::PersistentProgress::IPersistentProgressService& progressService,
    IScoreProcessor& scoreProcessor, IRaceReplayState& raceReplay)
    : _progressService(progressService)
    , _scoreProcessor(scoreProcessor)
    , _raceReplay(raceReplay)
{
}

void PlayerStatsService::Initialize()
{
    if (_playerStats)
        return;
    _eliminations = _scoreProcessor.OpponentEliminated.Subscribe([this] {
        if (!_raceReplay.IsPlaying())
            ++Stats().Eliminations;
    });
    _playerStats = &_progressService.Progress().Stats;
    _location = &_progressService.Progress().Location;
}

Data::PlayerStats& PlayerStatsService::Stats() const
{
    if (!_playerStats)
        throw std::logic_error("PlayerStatsService used before Initialize");
    return *_playerStats;
}

void PlayerStatsService::RegisterWin()
{
    if (!_raceReplay.IsPlaying())
        ++Stats().Wins;
}

void PlayerStatsService::RegisterTrick()
{
    if (!_raceReplay.IsPlaying())
        ++Stats().Tricks;
}

void PlayerStatsService::RegisterLoss(bool finished)
{
    ++Stats().Losses;
    if (!finished && _location && _location->Current == Data::LocationType::Port)
        ++Stats().WaterFalls;
}

} // namespace CodeBase::Race
