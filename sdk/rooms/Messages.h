#pragma once

#include "sdk/rooms/RoomTypes.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The room protocol's messages. Every packet is one message: a version byte,
// a type byte, then the fields below in order, little-endian (ByteWriter).
// Codes are stable: a change of layout bumps WireVersion.
namespace Sdk::Rooms::Wire {

inline constexpr std::uint8_t WireVersion = 1;

// Limits that every decoder enforces before allocating anything.
inline constexpr std::size_t MaxAppVersionBytes = 32;
inline constexpr std::size_t MaxUserIdBytes = 64;
inline constexpr std::size_t MaxRoomNameBytes = 32;
inline constexpr std::size_t MaxBlocksPerObject = 8;
inline constexpr std::size_t MaxBlockWords = 256;
inline constexpr std::size_t MaxRpcWords = 64;
inline constexpr std::size_t MaxPlayersListed = 16;
inline constexpr int MaxRoomCapacity = 4;

enum class JoinRefusal : std::uint8_t { IncompatibleProtocol = 0, BadRequest, Busy, AlreadyJoined };
inline constexpr std::uint8_t JoinRefusalCount = 4;

enum class SpawnRefusal : std::uint8_t {
    UnknownTemplate = 0,
    CapReached,
    BadBlocks,
    BadPose,
    BadInputAuthority,
    RoomObjectLimit
};
inline constexpr std::uint8_t SpawnRefusalCount = 6;

enum class KickReason : std::uint8_t { Malformed = 0, RateLimited, JoinTimeout, ServerShutdown };
inline constexpr std::uint8_t KickReasonCount = 4;

// ---- client to server -------------------------------------------------------

struct Join {
    std::string appVersion; // matchmaking only puts equal versions together
    std::string userId;
    std::uint8_t maxPlayers = 4; // 1..MaxRoomCapacity
};
struct Ping {
    std::int64_t clientTimeMs = 0; // echoed in the pong
    std::uint32_t rttMs = 0; // the client's latest round trip, shown to the room
};
struct SetRoomOpen {
    bool open = true;
};
struct Spawn {
    std::uint32_t requestId = 0; // echoed in Spawned / SpawnRefused
    std::uint32_t templateId = 0;
    Pose pose;
    PlayerNumber inputAuthority = NoPlayer;
    bool destroyWithOwner = true;
    std::vector<std::vector<std::uint32_t>> blocks; // empty block = all zeros
};
struct Despawn {
    ObjectId object = NoObject;
};
struct WriteBlock {
    ObjectId object = NoObject;
    std::uint8_t block = 0;
    std::uint32_t sequence = 0; // rises with every new value from one authority
    std::vector<std::uint32_t> words;
};
struct CallRpc {
    ObjectId object = NoObject;
    std::uint16_t component = 0;
    std::uint16_t call = 0;
    std::vector<std::uint32_t> arguments;
};
struct Leave { };

using ClientMessage = std::variant<Join, Ping, SetRoomOpen, Spawn, Despawn, WriteBlock, CallRpc, Leave>;

// ---- server to client -------------------------------------------------------

struct PlayerEntry {
    PlayerNumber number = NoPlayer;
    std::string userId;
    std::uint32_t rttMs = 0;
};
struct Welcome {
    PlayerNumber you = NoPlayer;
    std::string roomName;
    std::uint16_t tickRate = 60;
    std::int64_t roomTimeMs = 0; // milliseconds since the room was created
    PlayerNumber master = NoPlayer;
    bool open = true;
    std::uint8_t capacity = 4;
    std::vector<PlayerEntry> players; // every player, the new one included
};
struct JoinRefused {
    JoinRefusal reason = JoinRefusal::BadRequest;
};
struct Pong {
    std::int64_t clientTimeMs = 0;
    std::int64_t roomTimeMs = 0;
};
struct PlayerJoined {
    PlayerNumber number = NoPlayer;
    std::string userId;
};
struct PlayerLeft {
    PlayerNumber number = NoPlayer;
};
struct RttEntry {
    PlayerNumber number = NoPlayer;
    std::uint32_t rttMs = 0;
};
struct PlayerRtts {
    std::vector<RttEntry> entries;
};
struct MasterChanged {
    PlayerNumber master = NoPlayer;
};
struct RoomOpenChanged {
    bool open = true;
};
struct BlockState {
    std::uint32_t version = 0;
    std::vector<std::uint32_t> words;
};
struct Spawned {
    ObjectId object = NoObject;
    std::uint32_t templateId = 0;
    PlayerNumber spawnedBy = NoPlayer;
    PlayerNumber stateAuthority = NoPlayer;
    PlayerNumber inputAuthority = NoPlayer;
    Pose pose;
    bool destroyWithOwner = true;
    std::uint32_t requestId = 0; // the spawner's request; 0 in copies for others
    std::vector<BlockState> blocks;
};
struct SpawnRefused {
    std::uint32_t requestId = 0;
    SpawnRefusal reason = SpawnRefusal::UnknownTemplate;
};
struct Despawned {
    ObjectId object = NoObject;
};
struct AuthorityChanged {
    ObjectId object = NoObject;
    PlayerNumber stateAuthority = NoPlayer;
    PlayerNumber inputAuthority = NoPlayer;
};
struct BlockUpdate {
    ObjectId object = NoObject;
    std::uint8_t block = 0;
    std::uint32_t version = 0; // the server's count of accepted writes
    std::vector<std::uint32_t> words;
};
struct RpcDelivery {
    ObjectId object = NoObject;
    std::uint16_t component = 0;
    std::uint16_t call = 0;
    PlayerNumber caller = NoPlayer;
    std::vector<std::uint32_t> arguments;
};
struct Kicked {
    KickReason reason = KickReason::Malformed;
};

using ServerMessage = std::variant<Welcome, JoinRefused, Pong, PlayerJoined, PlayerLeft, PlayerRtts, MasterChanged,
    RoomOpenChanged, Spawned, SpawnRefused, Despawned, AuthorityChanged, BlockUpdate, RpcDelivery, Kicked>;

} // namespace Sdk::Rooms::Wire
