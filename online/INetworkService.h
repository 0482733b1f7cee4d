#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/IService.h"
#include "core/RemoteCarData.h"
#include "engine/base/Event.h"
#include "sdk/rooms/RoomTypes.h"
#include "sdk/rooms/RoomsFwd.h"
#include "track/TrackProfile.h"

namespace CodeBase::Online {

// The one online session of the app: admission, a room found by fill-room
// matchmaking, the room's track profile, the networked cars and race state,
// players joining and leaving, a lost session, leaving.
//
//     StartMatch(done)       done(true): in a room whose track is known (Connected first)
//     SpawnPlayerCar(...)    then SpawnRaceState (master), SpawnBotCar on request
//     ... Runner() for the room's objects, ticks and players ...
//     Leave()                the session shut down, the runner gone
//
// Main thread only; every callback and event comes from the frame's pump.
class INetworkService : public Infrastructure::Services::IService {
public:
    using ObjectDone = std::function<void(Sdk::Rooms::ObjectId)>; // NoObject when it failed

    // The session runner, or null outside a session.
    virtual Sdk::Rooms::RoomClient* Runner() const = 0;
    virtual bool IsConnected() const = 0;
    virtual bool IsMasterClient() const = 0;
    // 0 without a runner.
    virtual Sdk::Rooms::PlayerNumber LocalPlayer() const = 0;
    bool HasLocalPlayer() const { return LocalPlayer() > 0; }
    // The current (or last) room's track; none before the first room.
    virtual std::optional<Logic::Track::TrackProfile> RoomProfile() const = 0;
    // The session's players by number, ascending; empty without a session.
    virtual std::vector<Sdk::Rooms::PlayerNumber> Players() const = 0;

    // Completes with true once in a session whose room track is known;
    // false when refused or failed (logged and reported).
    virtual void StartMatch(std::function<void(bool)> done) = 0;
    // Spawns a car with this look and driver-name string ("<sprite=7>|Name")
    // at the pose; the local player is its input authority. Player cars stay
    // in the room when their player leaves (the master then drives them).
    virtual bool SpawnPlayerCar(const Sdk::Rooms::Pose& pose, const Data::RemoteCarData& look,
        const std::string& driverName, ObjectDone done)
        = 0;
    virtual bool SpawnBotCar(const Sdk::Rooms::Pose& pose, const Data::RemoteCarData& look,
        const std::string& driverName, ObjectDone done)
        = 0;
    virtual bool SpawnRaceState(ObjectDone done) = 0;
    // Why the last StartMatch failed to reach a room (none after a success
    // or a refusal by admission).
    virtual std::optional<Sdk::Rooms::ShutdownReason> LastStartFailure() const = 0;
    // Shuts the session down at once (Disconnected is not raised).
    virtual void Leave() = 0;

    Engine::Event<> Connected;
    Engine::Event<> Disconnected;
    Engine::Event<Sdk::Rooms::PlayerNumber> PlayerJoined;
    Engine::Event<Sdk::Rooms::PlayerNumber> PlayerLeft;
};

} // namespace CodeBase::Online
