#pragma once

#include "sdk/rooms/ITransport.h"
#include "sdk/rooms/RoomTypes.h"
#include "sdk/rooms/TemplateRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sdk::Rooms {

struct RoomServerOptions {
    std::uint16_t tickRate = 60; // room ticks per second
    std::uint64_t seed = 0; // room names; 0 draws a seed from the system

    int maxConnections = 256;
    int maxRooms = 64;
    int maxObjectsPerRoom = 64;
    int joinTimeoutMs = 5000; // a connection that has not joined by then is closed

    // Joins per address: a burst, then a steady rate. Joins beyond it get no
    // answer at all, so a flood cannot make the server flood back.
    double joinBurst = 4;
    double joinsPerSecond = 2;

    // Messages per connection. Excess messages are dropped and counted; a peer
    // that keeps exceeding the rate by this many messages is removed.
    double messageBurst = 600;
    double messagesPerSecond = 600;
    int rateLimitedKickAfter = 3000;

    // Undecodable or out-of-protocol messages before a peer is removed.
    int malformedKickAfter = 8;

    // A block that has not changed for this long is sent once more on the
    // reliable channel, so its last value reaches everyone even when the
    // unreliable copy was lost and no new write follows.
    int settleMs = 100;
    int rttBroadcastMs = 1000;
};

// What the server refused or dropped, for tests and the log.
struct RoomServerStats {
    std::uint64_t malformed = 0; // undecodable or out-of-protocol messages
    std::uint64_t wrongVersion = 0;
    std::uint64_t refusedBlocks = 0; // wrong size, unknown object/block, not the authority
    std::uint64_t refusedRpcs = 0; // unknown object or call, wrong argument count
    std::uint64_t refusedSpawns = 0;
    std::uint64_t refusedDespawns = 0;
    std::uint64_t refusedRoomFlags = 0; // open/closed from a non-master
    std::uint64_t staleWrites = 0; // an older block value than the one held
    std::uint64_t rateLimited = 0; // messages dropped over the per-connection rate
    std::uint64_t joinsLimited = 0; // joins dropped over the per-address rate
    std::uint64_t joinReplies = 0; // welcomes and refusals sent
    std::uint64_t kicked = 0;
    std::uint64_t roomsCreated = 0;
    std::uint64_t playersJoined = 0;
};

struct RoomSummary {
    std::string name;
    std::string appVersion;
    bool open = true;
    int capacity = 0;
    PlayerNumber master = NoPlayer;
    std::vector<PlayerNumber> players;
    std::size_t objects = 0;
    Tick tick = 0;
};

// The authoritative room service: matchmaking into rooms of the same
// application version and capacity, one tick clock per room, the latest copy
// of every replicated block, and every check a hostile client could test:
// exact block and call sizes from the template registry, writes only from an
// object's state authority, the room flag only from the master, per-player
// spawn caps, calls only to live objects of the caller's room, message and join
// rates. Rooms and players are logged under the tag "Rooms".
//
// Single-threaded: call Update from the thread that owns the transport.
class RoomServer {
public:
    RoomServer(ITransport& transport, TemplateRegistry registry, RoomServerOptions options = {});
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    // Handles every waiting transport event, runs the timers and sends.
    void Update();

    // Tells every client the server is going and closes every connection.
    void Shutdown();

    const RoomServerStats& Stats() const;
    std::vector<RoomSummary> Rooms() const;
    std::size_t ConnectionCount() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace Sdk::Rooms
