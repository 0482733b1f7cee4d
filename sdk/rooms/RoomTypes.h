#pragma once

#include <cstdint>
#include <string_view>

// Plain types shared by the room client, the room server and their wire format.
namespace Sdk::Rooms {

// A player's number in its room: 1 for the room's first player, then counting
// up; never reused inside one room. 0 means "no player".
using PlayerNumber = std::uint32_t;
inline constexpr PlayerNumber NoPlayer = 0;

// A networked object's id, unique inside its room for the room's lifetime;
// assigned by the server. 0 means "no object".
using ObjectId = std::uint32_t;
inline constexpr ObjectId NoObject = 0;

// A room's simulation tick: ticks elapsed since the room was created, at the
// room's fixed tick rate.
using Tick = std::int64_t;

// World pose of a spawned object: position in metres, rotation as a unit
// quaternion (x, y, z, w).
struct Pose {
    float px = 0, py = 0, pz = 0;
    float rx = 0, ry = 0, rz = 0, rw = 1;
    bool operator==(const Pose&) const = default;
};

// Why a session ended or failed to start. The names returned by ReasonName are
// stable: the game reports them to its analytics ("disconnect:ConnectionLost").
enum class ShutdownReason : std::uint8_t {
    Ok = 0, // the local player left on purpose
    OperationCanceled, // left while the session was still starting
    ConnectFailed, // the server could not be reached or the address is bad
    ConnectionTimeout, // the server did not answer the join in time
    IncompatibleProtocol, // the server speaks another wire version
    JoinRefused, // the server refused the join (busy, rate limited, bad request)
    Kicked, // the server removed this client (hostile or broken traffic)
    ServerShutdown, // the server is going away
    ConnectionLost, // the link dropped during the session
    ProtocolError, // the server sent something this client cannot read
};
inline constexpr int ShutdownReasonCount = 10;

std::string_view ReasonName(ShutdownReason reason);

// How a block write travels. Frequent writes (poses every tick) go unreliable:
// a lost one is overtaken by the next, and once a block stops changing its last
// value is resent reliably anyway. Reliable sends at once on the ordered channel.
enum class Delivery : std::uint8_t { Frequent, Reliable };

} // namespace Sdk::Rooms
