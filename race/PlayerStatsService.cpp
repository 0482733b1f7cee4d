/*
 * Adds to the win, loss, trick, water fall and elimination counters of the player's record. Wins,
 * losses and tricks arrive through the Register calls, while eliminations come from a subscription
 * made in Initialize. Stats fetches the record afresh for each count, and Count raises the number
 * without letting it wrap.
 */
#include "race/PlayerStatsService.h"

#include <stdexcept>

#include "cars/IScoreProcessor.h"
#include "core/IPersistentProgressService.h"
#include "engine/math/Mathf.h"
#include "race/IRaceReplayState.h"

namespace CodeBase::Race {

namespace {
void Count(int& counter)
{
    counter = Engine::Mathf::SaturatingAdd(counter, 1);
}
} // namespace

PlayerStatsService::PlayerStatsService(Services::PersistentProgress::IPersistentProgressService& progressService,
    IScoreProcessor& scoreProcessor, IRaceReplayState& raceReplay)
    : _progressService(progressService)
    , _scoreProcessor(scoreProcessor)
    , _raceReplay(raceReplay)
{
}

void PlayerStatsService::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    // The handler captures this, so the subscription is kept as a member and ends with the
    // service.
    _eliminations = _scoreProcessor.OpponentEliminated.Subscribe([this] { RegisterElimination(); });
}

Data::PlayerStats& PlayerStatsService::Stats() const
{
    if (!_initialized)
        throw std::logic_error("PlayerStatsService used before Initialize");
    // The reference is meant for immediate use; keeping it across a reload would leave it on the
    // replaced record.
    return _progressService.Progress().Stats;
}

void PlayerStatsService::RegisterElimination()
{
    if (!_raceReplay.IsPlaying())
        Count(Stats().Eliminations);
}

void PlayerStatsService::RegisterWin()
{
    if (!_raceReplay.IsPlaying())
        Count(Stats().Wins);
}

void PlayerStatsService::RegisterTrick()
{
    if (!_raceReplay.IsPlaying())
        Count(Stats().Tricks);
}

void PlayerStatsService::RegisterLoss(bool finished)
{
    Data::PlayerStats& stats = Stats();
    Count(stats.Losses);
    // A fall in Port adds 1 to Losses and 1 to WaterFalls; a finished race there adds only the
    // loss.
    if (!finished && _progressService.Progress().Location.Current == Data::LocationType::Port)
        Count(stats.WaterFalls);
}

} // namespace CodeBase::Race
