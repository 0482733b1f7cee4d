#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/base/Event.h"
#include "online/OnlineFwd.h"
#include "online/OnlineRaceOptions.h"
#include "online/RaceStateBlock.h"
#include "sdk/rooms/RoomTypes.h"
#include "sdk/rooms/RoomsFwd.h"

namespace CodeBase::Online {

// The room's one race state, a networked object whose authority (the master
// client) decides the race in session ticks: it gathers the racers into at
// most four slots, asks for bots after the fill wait, schedules the
// countdown and the end, closes the room at the start and brings the end
// forward after the first finish. Every client reads the replicated block
// and runs its own countdown, start and time-up from it, so every client
// starts and ends on the same ticks. When the master leaves, the next one
// carries on from the replicated values.
//
//     OnlineRaceState state(session, object, roster);
//     state.Configure(options);     master only
//     state.Tick(now)               every session tick (master work)
//     state.Frame(now)              every rendered frame, every client
class OnlineRaceState {
public:
    static constexpr int MaxSlots = RaceStateBlock::MaxSlots;
    static constexpr int BotSpawnGraceSeconds = 2;

    // What the race state asks of the race world.
    struct Roster {
        // The car a player spawned (NoObject when none yet).
        std::function<Sdk::Rooms::ObjectId(Sdk::Rooms::PlayerNumber)> playerCar;
        // The finish tick a car reports (0 while racing or unknown).
        std::function<std::int32_t(Sdk::Rooms::ObjectId)> finishTick;
    };

    // The session must outlive this object.
    OnlineRaceState(Sdk::Rooms::RoomClient& session, Sdk::Rooms::ObjectId object, Roster roster);

    Sdk::Rooms::ObjectId Object() const { return _object; }
    bool HasAuthority() const;

    // ---- master only (ignored elsewhere) ------------------------------------------
    void Configure(const OnlineRaceOptions& options);
    void RequestStart();
    // The next free slot; false when full, already placed, or not the master.
    bool AddCar(Sdk::Rooms::ObjectId car);

    // ---- every client ----------------------------------------------------------------
    // The latest block as the master wrote it (a malformed one is dropped).
    const RaceStateBlock& Block() const { return _block; }
    int SlotOf(Sdk::Rooms::ObjectId car) const;
    Sdk::Rooms::ObjectId CarAt(int slot) const; // NoObject outside 0..SlotCount-1
    int RacerCount() const { return _block.SlotCount; }
    int RaceCapacity() const { return _block.RaceSize; }
    bool CountdownStarted() const { return _block.StartTick != 0; }
    int FreeSlots() const { return std::max(_block.RaceSize - _block.SlotCount, 0); }
    bool WantsBots() const { return _block.FillsWithBots; }
    int SecondsUntilStart(Sdk::Rooms::Tick now) const; // the fill wait, for the lobby
    int SecondsUntilEnd(Sdk::Rooms::Tick now) const;

    // The master's work of one session tick.
    void Tick(Sdk::Rooms::Tick now);
    // Each frame: reads the block, then the countdown, start and time-left steps.
    void Frame(Sdk::Rooms::Tick now);
    // The race state's authority moved to this client or away from it.
    void OnAuthorityChanged();

    Engine::Event<int> BotsNeeded; // how many
    Engine::Event<> CountdownBegun; // once, when the scheduled start is first seen
    Engine::Event<int> CountdownShown; // 3, 2, 1, 0 (GO), then -1 (hide)
    Engine::Event<> RaceStarted; // at the start tick
    Engine::Event<int> SecondsLeftShown; // the last seconds of the race, each once
    Engine::Event<> RaceTimeUp;
    Engine::Event<> MasterChanged;

    // The local car still races (for the seconds-left display); true when unset.
    std::function<bool()> localCarRacing;

private:
    void Read();
    void Write();
    bool WaitExpired(Sdk::Rooms::Tick now) const;
    int TickRate() const;

    Sdk::Rooms::RoomClient& _session;
    Sdk::Rooms::ObjectId _object;
    Roster _roster;
    RaceStateBlock _block;
    std::uint64_t _malformed = 0;
    bool _botsRequested = false;
    bool _countdownBegun = false;
    bool _raceStarted = false;
    bool _countdownFinished = false;
    bool _timeUp = false;
    int _shownCount = std::numeric_limits<int>::min();
    int _shownSecondsLeft = std::numeric_limits<int>::min();
};

} // namespace CodeBase::Online
