// The room server. Sections: state, sending, peers (rate, malformed, kick),
// joining and matchmaking, leaving and authority hand-over, the in-room
// messages, timers.
#include "sdk/rooms/RoomServer.h"

#include "sdk/rooms/MessageCodec.h"
#include "sdk/rooms/RateLimiter.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace Sdk::Rooms {

using namespace Wire;

namespace {
// Hosts rooms for many connections and relays their traffic: clients write the objects they hold
// authority over, while the server checks, stores the latest state and passes it on. Update polls
// transport events; a received message goes through rate check and decoding to the Handle overload
// for its type, which works on a Room and sends the result to those concerned. The timers then run
// and the transport is flushed. A Peer names its room and player number and a Member names its
// connection, so joining and RemovePlayer must keep both sides in step.
constexpr const char* LogTag = "Rooms";
constexpr int LogLinesPerPeer = 8; // a hostile peer must not flood the log

// The latest accepted words of one block. version counts accepted writes for the receivers and
// keeps rising when authority moves, while acceptedSequence follows the current writer's own
// numbering and starts over with each new authority.
struct ServerBlock {
    std::vector<std::uint32_t> words;
    std::uint32_t version = 1;
    std::uint32_t acceptedSequence = 0; // from the current authority
    std::int64_t changedMs = 0;
    // False while the newest words went out only on the unreliable channel. A fresh block starts
    // true because its words travel inside the reliable spawn message.
    bool settled = true;
};

// spawnedBy stays fixed for the object's life and is what the per-player cap counts; the two
// authorities can change when a player leaves.
struct ServerObject {
    ObjectId id = NoObject;
    std::uint32_t templateId = 0;
    PlayerNumber spawnedBy = NoPlayer;
    PlayerNumber stateAuthority = NoPlayer;
    PlayerNumber inputAuthority = NoPlayer;
    Pose pose;
    bool destroyWithOwner = true;
    std::vector<ServerBlock> blocks;
};

struct Member {
    PlayerNumber number = NoPlayer;
    ConnectionId connection = 0;
    std::string userId;
};

struct Room {
    std::uint32_t id = 0;
    std::string name;
    std::string appVersion;
    int capacity = 4;
    bool open = true;
    std::int64_t createdMs = 0;
    std::int64_t nextRttMs = 0;
    // Only counts up, so a number is not given to a second player while the room exists, and
    // members stays sorted by plain appending.
    PlayerNumber nextNumber = 1;
    PlayerNumber master = NoPlayer;
    ObjectId nextObject = 1;
    std::vector<Member> members; // ascending player numbers
    std::map<ObjectId, ServerObject> objects;

    Member* FindMember(PlayerNumber number)
    {
        for (auto& m : members) {
            if (m.number == number)
                return &m;
        }
        return nullptr;
    }
};

// Per-connection state. A closing peer stays in the map with its messages ignored until the
// transport reports the disconnect, and OnDisconnected is the only place that erases it.
struct Peer {
    ConnectionId connection = 0;
    std::string address;
    std::int64_t connectedMs = 0;
    TokenBucket messages;
    std::uint32_t room = 0; // 0 while not in a room
    PlayerNumber number = NoPlayer;
    std::uint32_t rttMs = 0;
    int malformed = 0;
    int rateDrops = 0;
    int logLines = 0;
    bool closing = false;
};

// User ids go into the log and to other players: control characters (a
// forged log line, a terminal escape) become '?'.
std::string Printable(std::string text)
{
    for (char& c : text) {
        // The cast matters where plain char is signed: bytes from 0x80 up would be negative and
        // count as below 0x20, so non-ASCII text would be lost. As written, a tab becomes '?'
        // while UTF-8 sequences pass through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '?';
    }
    return text;
}

} // namespace

struct RoomServer::State {
    // Held by reference, so the transport has to outlive the server.
    ITransport& transport;
    TemplateRegistry registry;
    RoomServerOptions options;
    RoomServerStats stats;
    // Kept here and keyed by address, not stored in Peer, so disconnecting and connecting again
    // does not refill the join allowance.
    KeyedRateLimiter joins;
    std::mt19937_64 names;
    // Handlers hold Peer and Room references while entries come and go; std::map keeps them valid
    // as long as their own entry is not erased.
    std::map<ConnectionId, Peer> peers;
    std::map<std::uint32_t, Room> rooms;
    std::uint32_t nextRoom = 1;

    State(ITransport& t, TemplateRegistry r, RoomServerOptions o)
        : transport(t)
        , registry(std::move(r))
        , options(o)
        , joins(o.joinBurst, o.joinsPerSecond)
        , names(o.seed != 0 ? o.seed : std::random_device{}())
    {
    }

    std::int64_t Now() const { return transport.NowMs(); }

    // ---- sending --------------------------------------------------------------

    void Send(ConnectionId connection, Channel channel, const ServerMessage& message)
    {
        const auto bytes = Encode(message);
        transport.Send(connection, channel, bytes);
    }

    void Broadcast(const Room& room, Channel channel, const ServerMessage& message, PlayerNumber except = NoPlayer)
    {
        const auto bytes = Encode(message);
        for (const auto& m : room.members) {
            if (m.number != except)
                transport.Send(m.connection, channel, bytes);
        }
    }

    // ---- peers ----------------------------------------------------------------

    void Note(Peer& peer, std::string_view text)
    {
        if (peer.logLines >= LogLinesPerPeer)
            return;
        ++peer.logLines;
        Engine::Log::Warning(LogTag, fmt::format("connection {} ({}): {}", peer.connection, peer.address, text));
    }

    // Sends the reason before Close asks for the disconnect, so it is handed over while the
    // connection still exists. The closing check keeps a peer from being counted and told twice.
    // The entry stays in peers, which is why RunTimers may call this while looping over that map.
    void Kick(Peer& peer, KickReason reason, std::string_view why)
    {
        if (peer.closing)
            return;
        ++stats.kicked;
        Engine::Log::Warning(
            LogTag, fmt::format("removing connection {} ({}): {}", peer.connection, peer.address, why));
        Send(peer.connection, Channel::Reliable, Kicked{reason});
        Close(peer);
    }

    void Close(Peer& peer)
    {
        // Leaves the room first, so that the others are told and the peer's room is 0 by the time
        // a Disconnected event comes; OnDisconnected then only erases the entry.
        if (peer.room != 0)
            RemovePlayer(peer, "left");
        peer.closing = true;
        transport.Disconnect(peer.connection);
    }

    // May end in a kick that closes the peer, so callers return straight after it.
    void Malformed(Peer& peer, std::string_view what)
    {
        ++stats.malformed;
        ++peer.malformed;
        Note(peer, fmt::format("dropped a malformed message ({})", what));
        if (peer.malformed >= options.malformedKickAfter)
            Kick(peer, KickReason::Malformed, "too many malformed messages");
    }

    void OnConnected(ConnectionId connection)
    {
        if (peers.size() >= static_cast<std::size_t>(options.maxConnections)) {
            // No Peer is created for a turned-away connection; later events for it find nothing
            // and are ignored.
            transport.Disconnect(connection);
            return;
        }
        Peer peer;
        peer.connection = connection;
        peer.address = transport.PeerAddress(connection);
        peer.connectedMs = Now();
        peer.messages = TokenBucket(options.messageBurst, options.messagesPerSecond, Now());
        peers.emplace(connection, std::move(peer));
    }

    void OnDisconnected(ConnectionId connection)
    {
        auto it = peers.find(connection);
        if (it == peers.end())
            return;
        if (it->second.room != 0)
            RemovePlayer(it->second, "disconnected");
        peers.erase(it);
    }

    void OnReceived(ConnectionId connection, Channel channel, std::span<const std::uint8_t> data)
    {
        auto it = peers.find(connection);
        if (it == peers.end() || it->second.closing)
            return;
        Peer& peer = it->second;
        // Taken before decoding, so messages over the rate are dropped unread. rateDrops is not
        // reset: the first drop is logged, and reaching rateLimitedKickAfter over the connection's
        // whole life removes the peer.
        if (!peer.messages.TryTake(Now())) {
            ++stats.rateLimited;
            if (++peer.rateDrops == 1)
                Note(peer, "over the message rate; dropping");
            if (peer.rateDrops >= options.rateLimitedKickAfter)
                Kick(peer, KickReason::RateLimited, "kept over the message rate");
            return;
        }
        ClientMessage message;
        switch (Decode(data, message)) {
        case DecodeStatus::Ok: break;
        case DecodeStatus::WrongVersion:
            ++stats.wrongVersion;
            // A join with another protocol version gets a proper refusal, so that client can learn
            // why it cannot enter. It spends a join token like a normal join; any other message
            // with a wrong version counts as malformed.
            if (PacketType(data) == JoinType && peer.room == 0) {
                if (!joins.TryTake(peer.address, Now())) {
                    ++stats.joinsLimited;
                    Close(peer);
                    return;
                }
                ++stats.joinReplies;
                Send(connection, Channel::Reliable, JoinRefused{JoinRefusal::IncompatibleProtocol});
                Close(peer);
                return;
            }
            Malformed(peer, "wrong protocol version");
            return;
        case DecodeStatus::Malformed: Malformed(peer, "undecodable"); return;
        }
        // The decoded type picks the Handle overload. The message is passed as non-const so that
        // handlers can move its words and arguments out.
        std::visit([&](auto& m) { Handle(peer, channel, m); }, message);
    }

    // ---- joining and matchmaking -----------------------------------------------

    std::string NewRoomName()
    {
        // 32 characters without I, O, 0 and 1, which are easily confused. Since 32 divides the
        // generator's 2^64 range evenly, the remainder favours no character; sizeof - 1 leaves out
        // the terminating zero.
        static constexpr char Alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
        for (;;) {
            std::string name;
            for (int i = 0; i < 8; ++i)
                name += Alphabet[names() % (sizeof(Alphabet) - 1)];
            const bool taken
                = std::any_of(rooms.begin(), rooms.end(), [&](const auto& r) { return r.second.name == name; });
            if (!taken)
                return name;
        }
    }

    Room* Matchmake(const Join& join)
    {
        // Fill rooms: the fullest open room that fits, the oldest among equals.
        Room* best = nullptr;
        for (auto& [id, room] : rooms) {
            if (!room.open || room.appVersion != join.appVersion || room.capacity != join.maxPlayers
                || room.members.size() >= static_cast<std::size_t>(room.capacity))
                continue;
            // Rooms are visited by rising id, so the strict comparison keeps the first of equals:
            // with 2, 3 and 3 members the second room wins.
            if (best == nullptr || room.members.size() > best->members.size())
                best = &room;
        }
        if (best != nullptr)
            return best;
        // The limit blocks only new rooms; joins into existing ones go on. The join handler
        // reports this null as Busy.
        if (rooms.size() >= static_cast<std::size_t>(options.maxRooms))
            return nullptr;
        Room room;
        room.id = nextRoom++;
        room.name = NewRoomName();
        room.appVersion = join.appVersion;
        room.capacity = join.maxPlayers;
        room.createdMs = Now();
        room.nextRttMs = Now() + options.rttBroadcastMs;
        ++stats.roomsCreated;
        Engine::Log::Info(LogTag,
            fmt::format("room {} opened (version \"{}\", {} places)", room.name, room.appVersion, room.capacity));
        return &rooms.emplace(room.id, std::move(room)).first->second;
    }

    // Order matters for the newcomer: the welcome goes first, as it carries the room's state and
    // the player's own number, and the live objects follow on the same reliable channel. The rest
    // of the room hears only of the new player.
    void Handle(Peer& peer, Channel, Join& join)
    {
        if (peer.room != 0) {
            Malformed(peer, "join while in a room");
            return;
        }
        if (!joins.TryTake(peer.address, Now())) {
            ++stats.joinsLimited;
            // Logs drops 1, 1001, 2001 and so on, over all addresses together. The per-peer limit
            // in Note would not help here, as each of these peers is closed after one line.
            if (stats.joinsLimited % 1000 == 1)
                Engine::Log::Warning(LogTag, fmt::format("joins from {} over the rate; dropping", peer.address));
            Close(peer);
            return;
        }
        ++stats.joinReplies;
        Room* room = join.appVersion.empty() ? nullptr : Matchmake(join);
        if (room == nullptr) {
            Send(peer.connection, Channel::Reliable,
                JoinRefused{join.appVersion.empty() ? JoinRefusal::BadRequest : JoinRefusal::Busy});
            Close(peer);
            return;
        }
        Member member{room->nextNumber++, peer.connection, Printable(join.userId)};
        room->members.push_back(member);
        if (room->master == NoPlayer)
            room->master = member.number;
        peer.room = room->id;
        peer.number = member.number;
        ++stats.playersJoined;
        Engine::Log::Info(LogTag,
            fmt::format("player {} (\"{}\") joined room {} ({}/{})", member.number, member.userId, room->name,
                room->members.size(), room->capacity));

        Welcome welcome;
        welcome.you = member.number;
        welcome.roomName = room->name;
        welcome.tickRate = options.tickRate;
        // Time since the room opened, the same origin that Pong and the tick in Rooms() use, so
        // clients can line up their clocks.
        welcome.roomTimeMs = Now() - room->createdMs;
        welcome.master = room->master;
        welcome.open = room->open;
        welcome.capacity = static_cast<std::uint8_t>(room->capacity);
        for (const auto& m : room->members)
            welcome.players.push_back({m.number, m.userId, PeerOf(m) ? PeerOf(m)->rttMs : 0});
        Send(peer.connection, Channel::Reliable, welcome);
        Broadcast(*room, Channel::Reliable, PlayerJoined{member.number, member.userId}, member.number);
        // A late joiner gets every live object with its latest blocks.
        for (const auto& [id, object] : room->objects)
            Send(peer.connection, Channel::Reliable, SpawnedOf(object, 0));
    }

    Peer* PeerOf(const Member& m)
    {
        auto it = peers.find(m.connection);
        return it == peers.end() ? nullptr : &it->second;
    }

    // requestId lets the spawner match the answer to its request; everyone else, late joiners
    // included, gets 0.
    static Spawned SpawnedOf(const ServerObject& object, std::uint32_t requestId)
    {
        Spawned s;
        s.object = object.id;
        s.templateId = object.templateId;
        s.spawnedBy = object.spawnedBy;
        s.stateAuthority = object.stateAuthority;
        s.inputAuthority = object.inputAuthority;
        s.pose = object.pose;
        s.destroyWithOwner = object.destroyWithOwner;
        s.requestId = requestId;
        for (const auto& b : object.blocks)
            s.blocks.push_back({b.version, b.words});
        return s;
    }

    // ---- leaving and authority hand-over -----------------------------------------

    void RemovePlayer(Peer& peer, std::string_view how)
    {
        auto roomIt = rooms.find(peer.room);
        const PlayerNumber number = peer.number;
        peer.room = 0;
        peer.number = NoPlayer;
        if (roomIt == rooms.end())
            return;
        Room& room = roomIt->second;
        std::erase_if(room.members, [&](const Member& m) { return m.number == number; });
        Engine::Log::Info(LogTag,
            fmt::format("player {} {} room {} ({}/{})", number, how, room.name, room.members.size(), room.capacity));
        if (room.members.empty()) {
            Engine::Log::Info(LogTag, fmt::format("room {} closed", room.name));
            rooms.erase(roomIt);
            return;
        }
        Broadcast(room, Channel::Reliable, PlayerLeft{number});
        if (room.master == number) {
            room.master = room.members.front().number; // the lowest remaining number
            Engine::Log::Info(LogTag, fmt::format("room {}: player {} is the master now", room.name, room.master));
            Broadcast(room, Channel::Reliable, MasterChanged{room.master});
        }
        // The leaver's own objects go with it; what it held for the room (bots,
        // the race state) moves to the master, whose clients continue it.
        for (auto it = room.objects.begin(); it != room.objects.end();) {
            ServerObject& object = it->second;
            if (object.stateAuthority == number && object.destroyWithOwner) {
                // Sent before the erase, because object refers into the entry that goes away.
                Broadcast(room, Channel::Reliable, Despawned{object.id});
                it = room.objects.erase(it);
                continue;
            }
            bool changed = false;
            if (object.stateAuthority == number) {
                object.stateAuthority = room.master;
                // The new authority numbers its writes from its own start. If the leaver had
                // reached 500, the successor's sequence 1 would be dropped as stale without this
                // reset.
                for (auto& b : object.blocks)
                    b.acceptedSequence = 0;
                changed = true;
            }
            if (object.inputAuthority == number) {
                object.inputAuthority = NoPlayer;
                changed = true;
            }
            if (changed)
                Broadcast(
                    room, Channel::Reliable, AuthorityChanged{object.id, object.stateAuthority, object.inputAuthority});
            ++it;
        }
    }

    // ---- messages inside a room ------------------------------------------------

    Room* RoomOf(Peer& peer, std::string_view what)
    {
        auto it = rooms.find(peer.room);
        if (peer.room == 0 || it == rooms.end()) {
            Malformed(peer, fmt::format("{} outside a room", what));
            return nullptr;
        }
        return &it->second;
    }

    void Handle(Peer& peer, Channel, Ping& ping)
    {
        Room* room = RoomOf(peer, "ping");
        if (room == nullptr)
            return;
        // The client reports this value itself, so it is capped at one minute before being relayed
        // to others.
        peer.rttMs = std::min<std::uint32_t>(ping.rttMs, 60000);
        Send(peer.connection, Channel::Unreliable, Pong{ping.clientTimeMs, Now() - room->createdMs});
    }

    void Handle(Peer& peer, Channel, SetRoomOpen& flag)
    {
        Room* room = RoomOf(peer, "room flag");
        if (room == nullptr)
            return;
        if (room->master != peer.number) {
            ++stats.refusedRoomFlags;
            Note(peer, "room flag from a player who is not the master");
            return;
        }
        if (room->open == flag.open)
            return;
        room->open = flag.open;
        Engine::Log::Info(LogTag, fmt::format("room {} {}", room->name, flag.open ? "opened" : "closed to joins"));
        Broadcast(*room, Channel::Reliable, RoomOpenChanged{flag.open});
    }

    std::optional<SpawnRefusal> CheckSpawn(const Room& room, const Peer& peer, const Spawn& spawn)
    {
        const ObjectTemplate* t = registry.Find(spawn.templateId);
        if (t == nullptr)
            return SpawnRefusal::UnknownTemplate;
        // Counts by spawner, not by current authority. With a cap of 4 the fourth spawn finds 3
        // and passes, the fifth finds 4 and is refused.
        const auto mine = std::count_if(room.objects.begin(), room.objects.end(),
            [&](const auto& item) { return item.second.spawnedBy == peer.number && item.second.templateId == t->id; });
        if (mine >= t->perPlayerCap)
            return SpawnRefusal::CapReached;
        if (room.objects.size() >= static_cast<std::size_t>(options.maxObjectsPerRoom))
            return SpawnRefusal::RoomObjectLimit;
        const Pose& p = spawn.pose;
        for (float f : {p.px, p.py, p.pz, p.rx, p.ry, p.rz, p.rw}) {
            if (!std::isfinite(f))
                return SpawnRefusal::BadPose;
        }
        if (spawn.inputAuthority != NoPlayer
            && std::none_of(room.members.begin(), room.members.end(),
                [&](const Member& m) { return m.number == spawn.inputAuthority; }))
            return SpawnRefusal::BadInputAuthority;
        // An empty list means all blocks start at zero. Otherwise there is one entry per template
        // block, each either empty, for zeros, or exactly the template's size.
        if (!spawn.blocks.empty() && spawn.blocks.size() != t->blockWords.size())
            return SpawnRefusal::BadBlocks;
        for (std::size_t i = 0; i < spawn.blocks.size(); ++i) {
            if (!spawn.blocks[i].empty() && spawn.blocks[i].size() != t->blockWords[i])
                return SpawnRefusal::BadBlocks;
        }
        return std::nullopt;
    }

    void Handle(Peer& peer, Channel, Spawn& spawn)
    {
        Room* room = RoomOf(peer, "spawn");
        if (room == nullptr)
            return;
        if (auto refusal = CheckSpawn(*room, peer, spawn)) {
            ++stats.refusedSpawns;
            Note(peer, fmt::format("spawn of template {} refused ({})", spawn.templateId, static_cast<int>(*refusal)));
            Send(peer.connection, Channel::Reliable, SpawnRefused{spawn.requestId, *refusal});
            return;
        }
        const ObjectTemplate* t = registry.Find(spawn.templateId);
        ServerObject object;
        object.id = room->nextObject++;
        object.templateId = t->id;
        object.spawnedBy = object.stateAuthority = peer.number;
        object.inputAuthority = spawn.inputAuthority;
        object.pose = spawn.pose;
        object.destroyWithOwner = spawn.destroyWithOwner;
        for (std::size_t i = 0; i < t->blockWords.size(); ++i) {
            ServerBlock block;
            block.words = i < spawn.blocks.size() && !spawn.blocks[i].empty()
                ? spawn.blocks[i]
                : std::vector<std::uint32_t>(t->blockWords[i], 0);
            block.changedMs = Now();
            object.blocks.push_back(std::move(block));
        }
        // The spawner needs its requestId in the message, so only its copy is encoded separately.
        // All sends come before the emplace, which moves the object away.
        const auto forOthers = Encode(ServerMessage{SpawnedOf(object, 0)});
        for (const auto& m : room->members) {
            if (m.number == peer.number)
                Send(m.connection, Channel::Reliable, SpawnedOf(object, spawn.requestId));
            else
                transport.Send(m.connection, Channel::Reliable, forOthers);
        }
        room->objects.emplace(object.id, std::move(object));
    }

    void Handle(Peer& peer, Channel, Despawn& despawn)
    {
        Room* room = RoomOf(peer, "despawn");
        if (room == nullptr)
            return;
        auto it = room->objects.find(despawn.object);
        if (it == room->objects.end() || it->second.stateAuthority != peer.number) {
            ++stats.refusedDespawns;
            Note(peer, fmt::format("despawn of object {} refused", despawn.object));
            return;
        }
        room->objects.erase(it);
        Broadcast(*room, Channel::Reliable, Despawned{despawn.object});
    }

    void Handle(Peer& peer, Channel channel, WriteBlock& write)
    {
        Room* room = RoomOf(peer, "block write");
        if (room == nullptr)
            return;
        auto it = room->objects.find(write.object);
        // The checks build on each other: the object must exist before its authority is read, and
        // the block index must be in range before its size is.
        const char* refusal = nullptr;
        if (it == room->objects.end())
            refusal = "unknown object";
        else if (it->second.stateAuthority != peer.number)
            refusal = "not the state authority";
        else if (write.block >= it->second.blocks.size())
            refusal = "unknown block";
        else if (write.words.size() != it->second.blocks[write.block].words.size())
            refusal = "wrong block size";
        if (refusal != nullptr) {
            ++stats.refusedBlocks;
            Note(peer, fmt::format("block write to object {} refused: {}", write.object, refusal));
            return;
        }
        ServerBlock& block = it->second.blocks[write.block];
        // With 7 accepted, 7 again and 5 are dropped while 9 is taken; a late 8 is then dropped
        // too. A sequence of 0 can never pass, as blocks start at 0.
        if (write.sequence <= block.acceptedSequence) {
            ++stats.staleWrites; // a resend or a late copy of what we hold
            return;
        }
        block.words = std::move(write.words);
        block.acceptedSequence = write.sequence;
        ++block.version;
        block.changedMs = Now();
        // An unreliable write may be lost on its way to some members, so RunTimers repeats it
        // reliably once the block goes quiet. A reliable one needs no repeat.
        block.settled = channel == Channel::Reliable;
        Broadcast(*room, channel, BlockUpdate{write.object, write.block, block.version, block.words}, peer.number);
    }

    void Handle(Peer& peer, Channel, CallRpc& call)
    {
        Room* room = RoomOf(peer, "call");
        if (room == nullptr)
            return;
        auto it = room->objects.find(call.object);
        // Only calls declared in the object's template with the exact argument count go through;
        // any member may call, whoever holds the object.
        const RpcSignature* signature
            = it == room->objects.end() ? nullptr : registry.FindRpc(it->second.templateId, call.component, call.call);
        if (signature == nullptr || call.arguments.size() != signature->argumentWords) {
            ++stats.refusedRpcs;
            Note(peer, fmt::format("call {}.{} to object {} refused", call.component, call.call, call.object));
            return;
        }
        Member* target = room->FindMember(it->second.stateAuthority);
        if (target == nullptr)
            return;
        Send(target->connection, Channel::Reliable,
            RpcDelivery{call.object, call.component, call.call, peer.number, std::move(call.arguments)});
    }

    void Handle(Peer& peer, Channel, Leave&)
    {
        if (peer.room != 0)
            RemovePlayer(peer, "left");
        peer.closing = true;
        transport.Disconnect(peer.connection);
    }

    // ---- timers -------------------------------------------------------------------

    void RunTimers()
    {
        const std::int64_t now = Now();
        for (auto& [id, peer] : peers) {
            if (!peer.closing && peer.room == 0 && now - peer.connectedMs > options.joinTimeoutMs)
                Kick(peer, KickReason::JoinTimeout, "no join in time");
        }
        for (auto& [id, room] : rooms) {
            for (auto& [objectId, object] : room.objects) {
                for (std::size_t i = 0; i < object.blocks.size(); ++i) {
                    ServerBlock& block = object.blocks[i];
                    // Each accepted write restarts the wait, so a block written every 16 ms is not
                    // repeated while settleMs is longer than that; the reliable copy goes out
                    // once, after the last write.
                    if (block.settled || now - block.changedMs < options.settleMs)
                        continue;
                    block.settled = true;
                    Broadcast(room, Channel::Reliable,
                        BlockUpdate{objectId, static_cast<std::uint8_t>(i), block.version, block.words},
                        object.stateAuthority);
                }
            }
            if (now >= room.nextRttMs) {
                // Counted from now and not from the missed time, so a late update sends one
                // broadcast instead of catching up with several.
                room.nextRttMs = now + options.rttBroadcastMs;
                PlayerRtts rtts;
                for (const auto& m : room.members)
                    rtts.entries.push_back({m.number, PeerOf(m) ? PeerOf(m)->rttMs : 0});
                Broadcast(room, Channel::Unreliable, rtts);
            }
        }
    }
};

RoomServer::RoomServer(ITransport& transport, TemplateRegistry registry, RoomServerOptions options)
    : _state(std::make_unique<State>(transport, std::move(registry), options))
{
}

// Defined here, where State is complete, as the unique_ptr needs that to delete it.
RoomServer::~RoomServer() = default;

void RoomServer::Update()
{
    TransportEvent event;
    // Bounded, so a flood cannot starve the timers: the rest waits in the
    // transport for the next update.
    for (int handled = 0; handled < 10000 && _state->transport.Poll(event); ++handled) {
        switch (event.type) {
        case TransportEvent::Type::Connected: _state->OnConnected(event.connection); break;
        case TransportEvent::Type::Disconnected: _state->OnDisconnected(event.connection); break;
        case TransportEvent::Type::Received: _state->OnReceived(event.connection, event.channel, event.data); break;
        }
    }
    _state->RunTimers();
    _state->transport.Flush();
}

// Skips RemovePlayer, so no PlayerLeft or hand-over messages go to players who are all being
// dropped. Each peer's room is cleared by hand because the rooms vanish below, and the transport
// is flushed here so that the notices do not depend on another Update.
void RoomServer::Shutdown()
{
    for (auto& [id, peer] : _state->peers) {
        if (peer.closing)
            continue;
        _state->Send(id, Channel::Reliable, Kicked{KickReason::ServerShutdown});
        peer.room = 0;
        peer.closing = true;
        _state->transport.Disconnect(id);
    }
    for (const auto& [id, room] : _state->rooms)
        Engine::Log::Info(LogTag, fmt::format("room {} closed (server shutting down)", room.name));
    _state->rooms.clear();
    _state->transport.Flush();
}

const RoomServerStats& RoomServer::Stats() const
{
    return _state->stats;
}

std::vector<RoomSummary> RoomServer::Rooms() const
{
    std::vector<RoomSummary> result;
    const std::int64_t now = _state->Now();
    for (const auto& [id, room] : _state->rooms) {
        RoomSummary s;
        s.name = room.name;
        s.appVersion = room.appVersion;
        s.open = room.open;
        s.capacity = room.capacity;
        s.master = room.master;
        for (const auto& m : room.members)
            s.players.push_back(m.number);
        s.objects = room.objects.size();
        // Multiplies before dividing: at 700 ms and 60 ticks per second, 42000 / 1000 is 42, while
        // dividing first would give 0.
        s.tick = (now - room.createdMs) * _state->options.tickRate / 1000;
        result.push_back(std::move(s));
    }
    return result;
}

// Counts peers that have not joined a room and those still closing as well.
std::size_t RoomServer::ConnectionCount() const
{
    return _state->peers.size();
}

} // namespace Sdk::Rooms
