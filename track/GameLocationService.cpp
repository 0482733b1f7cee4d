/*
 * Keeps the campaign location in the player's record behind an Initialize check. Switch and
 * UnlockPortLocation share one course: test the lock, change the record, save it, then tell the
 * subscribers.
 */
#include "track/GameLocationService.h"

#include <stdexcept>

namespace CodeBase::Logic::Track {

using Data::LocationType;

GameLocationService::GameLocationService(
    Services::PersistentProgress::IPersistentProgressService& progressService, std::function<void()> enterGameLoop)
    : _progressService(progressService)
    , _enterGameLoop(std::move(enterGameLoop))
{
}

void GameLocationService::Initialize()
{
    _initialized = true;
}

Data::LocationProgress& GameLocationService::Progress() const
{
    // The reference returned below is fetched again on each call and should not be stored, because
    // a reload may replace the record.
    if (!_initialized)
        throw std::logic_error("GameLocationService used before Initialize");
    return _progressService.Progress().Location;
}

bool GameLocationService::IsPortUnlocked() const
{
    return Progress().IsUnlocked(LocationType::Port);
}

LocationType GameLocationService::Current() const
{
    return Progress().Current;
}

void GameLocationService::Switch()
{
    Data::LocationProgress& location = Progress();
    if (!location.IsUnlocked(LocationType::Port))
        return;
    location.SetCurrent(location.Current == LocationType::SkyCity ? LocationType::Port : LocationType::SkyCity);
    // The record is not touched after this point, so a handler of Changed may load another one
    // without leaving a stale reference in use.
    _progressService.Save();
    Changed.Invoke();
    // The callback is optional, and calling an empty std::function would throw.
    if (_enterGameLoop)
        _enterGameLoop();
}

void GameLocationService::UnlockPortLocation()
{
    Data::LocationProgress& location = Progress();
    if (location.IsUnlocked(LocationType::Port))
        return;
    location.UnlockLocation(LocationType::Port, 1);
    _progressService.Save();
    Unlocked.Invoke();
}

} // namespace CodeBase::Logic::Track
