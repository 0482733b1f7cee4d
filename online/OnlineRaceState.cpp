/*
 * Works one replicated block from two sides. Tick, on the authority alone, gathers cars into slots
 * until StartTick is set, and after that only tightens the end; each change is written back.
 * Frame, on every client, rereads the block and turns its start and end ticks into local events,
 * with private flags that keep them from repeating. Configure comes first, as a start needs a
 * RaceSize above zero.
 */
#include "online/OnlineRaceState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "sdk/rooms/RoomClient.h"

namespace CodeBase::Online {

using namespace Sdk::Rooms;

namespace {

std::int32_t Ticks(int seconds, int rate)
{
    // Multiplied in 64 bits so a huge setting cannot overflow before the clamp; 3 s at 60 ticks a
    // second gives 180.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{seconds} * rate, 0, 1 << 30));
}

// The ceiling of ticks / rate in single precision, as every client shows it.
int CeilSeconds(std::int64_t ticks, int rate)
{
    // At rate 60, 61 ticks give 2 and 60 give 1, but -59 still gives 0 and -60 gives -1, so a
    // count of 0 lasts a full second.
    return static_cast<int>(std::ceil(static_cast<float>(ticks) / static_cast<float>(rate)));
}

} // namespace

OnlineRaceState::OnlineRaceState(RoomClient& session, ObjectId object, Roster roster)
    : _session(session)
    , _object(object)
    , _roster(std::move(roster))
{
    // Gives a client that binds late the current race before its first Frame.
    Read();
}

bool OnlineRaceState::HasAuthority() const
{
    return _session.HasStateAuthority(_object);
}

int OnlineRaceState::TickRate() const
{
    // At least 1, because CeilSeconds divides by it.
    return std::max(_session.TickRate(), 1);
}

void OnlineRaceState::Read()
{
    const auto words = _session.Block(_object, 0);
    if (words.empty())
        return;
    // Warnings come on the 1st, 101st, 201st refused block, so a steady fault does not flood the
    // log.
    if (auto block = RaceStateBlock::FromWords(words)) {
        _block = *block;
        return;
    }
    // A broken master must not break the race here: keep the last good state.
    if (_malformed++ % 100 == 0)
        Engine::Log::Warning("Online",
            "[Online] Dropped a malformed race state from the master (" + std::to_string(_malformed) + " so far)");
}

void OnlineRaceState::Write()
{
    const auto words = _block.ToWords();
    _session.WriteBlock(_object, 0, words, Delivery::Reliable);
}

void OnlineRaceState::Configure(const OnlineRaceOptions& options)
{
    if (!HasAuthority())
        return;
    const int rate = TickRate();
    const int minRacers = std::clamp(options.MinRacers, 1, MaxSlots);
    // The size is raised to the minimum before the cap: RaceSize 2 with MinRacers 9 makes both 4.
    _block.RaceSize = std::min(std::max(options.RaceSize, options.MinRacers), MaxSlots);
    _block.MinRacers = minRacers;
    _block.CountdownTicks = Ticks(options.CountdownSeconds, rate);
    _block.RaceTicks = Ticks(options.RaceSeconds, rate);
    _block.AfterFirstFinishTicks = Ticks(options.AfterFirstFinishSeconds, rate);
    _block.WarningTicks = Ticks(options.EndWarningSeconds, rate);
    // Single precision, halves to even: every master computes the same tick.
    const float waitTicks = std::nearbyint(std::max(options.WaitSeconds, 0.0f) * static_cast<float>(rate));
    // The wait counts from this call, so configuring again restarts it.
    _block.WaitEndTick = static_cast<std::int32_t>(_session.CurrentTick() + static_cast<std::int64_t>(waitTicks));
    _block.FillsWithBots = options.FillWithBots;
    Write();
}

void OnlineRaceState::RequestStart()
{
    if (!HasAuthority())
        return;
    _block.StartRequested = true;
    Write();
}

bool OnlineRaceState::AddCar(ObjectId car)
{
    // Refusing a car that already has a slot lets Tick offer every player's car on each tick.
    if (!HasAuthority() || car == NoObject || _block.SlotCount >= _block.RaceSize || SlotOf(car) >= 0)
        return false;
    _block.SlotCars[static_cast<std::size_t>(_block.SlotCount)] = car;
    ++_block.SlotCount;
    Write();
    return true;
}

int OnlineRaceState::SlotOf(ObjectId car) const
{
    for (int s = 0; s < _block.SlotCount; ++s) {
        if (_block.SlotCars[static_cast<std::size_t>(s)] == car)
            return s;
    }
    return -1;
}

ObjectId OnlineRaceState::CarAt(int slot) const
{
    if (slot < 0 || slot >= _block.SlotCount)
        return NoObject;
    return _block.SlotCars[static_cast<std::size_t>(slot)];
}

bool OnlineRaceState::WaitExpired(Sdk::Rooms::Tick now) const
{
    // An end tick of zero or less means no wait was set, and that never expires.
    return _block.WaitEndTick > 0 && now >= _block.WaitEndTick;
}

int OnlineRaceState::SecondsUntilStart(Sdk::Rooms::Tick now) const
{
    if (_block.WaitEndTick <= 0)
        return 0;
    return std::max(CeilSeconds(_block.WaitEndTick - now, TickRate()), 0);
}

int OnlineRaceState::SecondsUntilEnd(Sdk::Rooms::Tick now) const
{
    if (_block.EndTick <= 0)
        return 0;
    return std::max(CeilSeconds(_block.EndTick - now, TickRate()), 0);
}

void OnlineRaceState::Tick(Sdk::Rooms::Tick now)
{
    if (!HasAuthority())
        return;
    // Compared with the block later, so a tick that changes nothing sends nothing.
    const RaceStateBlock before = _block;
    if (_block.StartTick != 0) {
        // Only the end tightening once the start is scheduled.
        if (!_block.EndTightened) {
            bool anyFinished = false;
            for (int s = 0; s < _block.SlotCount; ++s)
                anyFinished |= _roster.finishTick && _roster.finishTick(CarAt(s)) > 0;
            if (anyFinished) {
                // Set even when the end stays put, so the first finish is weighed once. With 300
                // ticks left and 600 allowed after a finish, the end does not move.
                _block.EndTightened = true;
                const std::int64_t tightened = now + _block.AfterFirstFinishTicks;
                if (tightened < _block.EndTick) {
                    _block.EndTick = static_cast<std::int32_t>(tightened);
                    // The warning now spans all the time that is left, so the seconds show from
                    // the moment of the finish.
                    _block.WarningTicks = _block.AfterFirstFinishTicks;
                }
            }
        }
        if (!(_block == before))
            Write();
        return;
    }

    // Drop cars that left the room, keeping the order.
    int kept = 0;
    for (int s = 0; s < _block.SlotCount; ++s) {
        const ObjectId car = _block.SlotCars[static_cast<std::size_t>(s)];
        if (_session.Find(car))
            _block.SlotCars[static_cast<std::size_t>(kept++)] = car;
    }
    // Clears the freed tail: [A, B, C] without A becomes [B, C, none, none].
    for (int s = kept; s < MaxSlots; ++s)
        _block.SlotCars[static_cast<std::size_t>(s)] = NoObject;
    _block.SlotCount = kept;
    if (!(_block == before))
        Write();

    // Fill slots with the players' cars, by player number.
    if (_roster.playerCar) {
        // Runs after the drop, so a freed slot can be taken in the same tick.
        for (const PlayerInfo& player : _session.Players()) {
            const ObjectId car = _roster.playerCar(player.number);
            if (car != NoObject)
                AddCar(car);
        }
    }

    const int free = _block.RaceSize - _block.SlotCount;
    if (!_botsRequested && _block.FillsWithBots && free > 0 && WaitExpired(now)) {
        _botsRequested = true;
        // Moved before the start test below: at rate 60, a wait that ends at tick 300 now ends at
        // 420.
        _block.WaitEndTick += BotSpawnGraceSeconds * TickRate(); // holds the start while the bots spawn
        Write();
        BotsNeeded.Invoke(std::max(free, 0));
    }

    // The minimum holds even for a requested start. With 4 wanted and 2 needed, 3 cars start by
    // request or after the wait, not before.
    const bool canStart = _block.RaceSize > 0 && _block.SlotCount >= _block.MinRacers
        && (_block.StartRequested || _block.SlotCount >= _block.RaceSize || WaitExpired(now));
    if (canStart) {
        // A nonzero StartTick is also the switch that sends later ticks into the branch at the
        // top.
        _block.StartTick = static_cast<std::int32_t>(now + _block.CountdownTicks);
        _block.EndTick = _block.StartTick + _block.RaceTicks;
        Write();
        if (_session.RoomOpen())
            _session.SetRoomOpen(false);
    }
}

void OnlineRaceState::Frame(Sdk::Rooms::Tick now)
{
    Read();
    if (_block.StartTick == 0)
        return;
    if (!_countdownBegun) {
        _countdownBegun = true;
        CountdownBegun.Invoke();
    }
    const int rate = TickRate();
    if (!_countdownFinished) {
        // Three seconds at rate 60 run from 180 down to -60: the race starts at 0, while the count
        // stays at 0 until -60 gives -1 and ends this phase.
        const std::int64_t remaining = _block.StartTick - now;
        const int shown = CeilSeconds(remaining, rate);
        if (shown != _shownCount) {
            _shownCount = shown;
            CountdownShown.Invoke(shown);
        }
        if (remaining <= 0 && !_raceStarted) {
            _raceStarted = true;
            RaceStarted.Invoke();
        }
        if (shown < 0)
            _countdownFinished = true;
        return;
    }
    if (_timeUp || _block.EndTick <= 0)
        return;
    const std::int64_t left = _block.EndTick - now;
    if (left <= 0) {
        _timeUp = true;
        RaceTimeUp.Invoke();
        return;
    }
    // Time is still left here, so the count ends at 1 and RaceTimeUp takes the place of 0.
    if (left <= _block.WarningTicks && (!localCarRacing || localCarRacing())) {
        const int seconds = CeilSeconds(left, rate);
        if (seconds != _shownSecondsLeft) {
            _shownSecondsLeft = seconds;
            SecondsLeftShown.Invoke(seconds);
        }
    }
}

void OnlineRaceState::OnAuthorityChanged()
{
    // Read first, so listeners and a new master's next Tick work from the latest block.
    Read();
    MasterChanged.Invoke();
}

} // namespace CodeBase::Online
