// The room client. Sections: state, session start and end, the server's
// messages, the tick clock, block sending, the public API.
#include "sdk/rooms/RoomClient.h"

#include "sdk/rooms/MessageCodec.h"

#include "engine/base/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Sdk::Rooms {

using namespace Wire;

namespace {
constexpr const char* LogTag = "Rooms";
constexpr int PingIntervalMs = 250;
// At one ping every 250 ms, eight samples cover about two seconds.
constexpr std::size_t TimeSamples = 8;
constexpr int MaxMalformedLogLines = 8;

// Bookkeeping for one block; entry i belongs to entry i of NetworkObject::blocks. While another
// player has the state authority only version matters; while we have it, the other fields steer
// SendBlocks.
struct BlockSync {
    std::uint32_t version = 0; // the server's version of what we hold
    std::uint32_t sequence = 0; // our last sent value, while we are the authority
    bool dirty = false;
    // The pending change must go out reliably. It stays set until the next send, so a later
    // unreliable write in the same update does not downgrade it.
    bool reliableNow = false;
    // False while the latest value has only gone out unreliably and a reliable copy is still owed.
    bool settled = true;
    std::int64_t sentMs = 0;
};

// Handle(Spawned) fills the blocks and sync together and neither changes length afterwards, so one
// bounds check on the blocks covers both.
struct LocalObject {
    NetworkObject object;
    std::vector<BlockSync> sync;
};

struct TimeSample {
    std::int64_t rttMs = 0;
    double offsetMs = 0; // room time minus local time
};
} // namespace

// Holds the session. It goes from Idle or Ended through Connecting and Joining to Running, and
// back to Ended by FailStart before Running or by End after it. Callbacks run inside these methods
// and may call back into the client, so state is updated before they are invoked and Running() is
// checked again before further room events are raised.
struct RoomClient::Impl {
    RoomClient& self;
    ITransport& transport;
    SessionOptions options;
    SessionState state = SessionState::Idle;
    // 0 means no connection: Send then drops messages and OnTransportEvent ignores events.
    ConnectionId connection = 0;
    std::function<void(const StartResult&)> startDone;
    std::int64_t startDeadlineMs = 0;
    std::int64_t joinSentMs = 0;
    std::optional<ShutdownReason> kickReason;

    PlayerNumber local = NoPlayer;
    PlayerNumber master = NoPlayer;
    std::string roomName;
    bool open = true;
    int capacity = 0;
    int tickRate = 0;
    std::vector<PlayerInfo> players;
    std::map<ObjectId, LocalObject> objects;
    // Callbacks by request id, waiting for Spawned or SpawnRefused; End answers the leftovers with
    // NoObject.
    std::map<std::uint32_t, std::function<void(ObjectId)>> pendingSpawns;
    // Starts at 1 because request id 0 marks a spawn that is not ours. ResetRoom does not rewind
    // it, so a new session continues the numbering.
    std::uint32_t nextRequest = 1;

    std::vector<TimeSample> samples;
    double offsetMs = 0;
    std::uint32_t rttMs = 0;
    std::int64_t nextPingMs = 0;
    // Mutable because the const ComputeTick raises it. It keeps the tick from running backwards
    // when a new sample lowers offsetMs.
    mutable Tick highestTick = 0;
    // The last tick given to OnTick. It can lag behind highestTick, which CurrentTick() may
    // advance between updates.
    Tick firedTick = 0;
    std::uint64_t malformed = 0;

    Impl(RoomClient& s, ITransport& t)
        : self(s)
        , transport(t)
    {
    }

    std::int64_t Now() const { return transport.NowMs(); }
    bool Running() const { return state == SessionState::Running; }

    void Send(Channel channel, const ClientMessage& message)
    {
        if (connection == 0)
            return;
        const auto bytes = Encode(message);
        transport.Send(connection, channel, bytes);
    }

    // Clears what belongs to one room. The connection, the state and the pending spawn callbacks
    // are left to the callers, which deal with them in a set order.
    void ResetRoom()
    {
        local = master = NoPlayer;
        roomName.clear();
        open = true;
        capacity = tickRate = 0;
        players.clear();
        objects.clear();
        samples.clear();
        offsetMs = 0;
        rttMs = 0;
        highestTick = firedTick = 0;
        kickReason.reset();
    }

    // ---- session start and end ------------------------------------------------

    void FinishStart(StartResult result)
    {
        // Taken out of the member before it runs, so it fires once per start and may itself call
        // StartSession, which stores a new callback.
        auto done = std::move(startDone);
        // A moved-from std::function has no guaranteed content, so it is emptied explicitly.
        startDone = nullptr;
        if (done)
            done(result);
    }

    // Ends an attempt that never reached Running. Only the start callback hears of it, not
    // OnShutdown, and it runs last so that it can start another session at once.
    void FailStart(ShutdownReason reason, std::string message)
    {
        Engine::Log::Warning(LogTag, fmt::format("session start failed ({}): {}", ReasonName(reason), message));
        const ConnectionId closing = connection;
        // Zeroed before disconnecting, so events still queued for this connection are ignored.
        connection = 0;
        state = SessionState::Ended;
        if (closing != 0)
            transport.Disconnect(closing);
        ResetRoom();
        FinishStart({false, reason, std::move(message)});
    }

    void DropPendingSpawns()
    {
        // The callbacks run from a local map, so one that calls back into the client cannot
        // disturb the loop.
        auto pending = std::move(pendingSpawns);
        pendingSpawns.clear();
        for (auto& [id, done] : pending) {
            if (done)
                done(NoObject);
        }
    }

    // The session is over: no more traffic, state cleared, then callbacks.
    void End(ShutdownReason reason, bool lost)
    {
        const ConnectionId closing = connection;
        connection = 0;
        state = SessionState::Ended;
        if (closing != 0)
            transport.Disconnect(closing);
        transport.Flush();
        // Has to come before ResetRoom, which clears roomName.
        Engine::Log::Info(LogTag, fmt::format("session in room {} ended ({})", roomName, ReasonName(reason)));
        // Handlers called below therefore see an Ended session without players or objects.
        ResetRoom();
        DropPendingSpawns();
        if (lost)
            self.OnDisconnected.Invoke(reason);
        self.OnShutdown.Invoke(reason);
    }

    void OnTransportEvent(TransportEvent& event)
    {
        if (event.connection != connection || connection == 0)
            return; // an old connection's late news
        switch (event.type) {
        case TransportEvent::Type::Connected:
            if (state == SessionState::Connecting) {
                state = SessionState::Joining;
                joinSentMs = Now();
                Send(Channel::Reliable,
                    Wire::Join{options.appVersion, options.userId, static_cast<std::uint8_t>(options.maxPlayers)});
            }
            break;
        case TransportEvent::Type::Disconnected:
            // The transport has reported this connection closed, so End and FailStart must find 0
            // here and skip Disconnect.
            connection = 0;
            // A stored kick reason wins over the general one. Without it, a close counts as
            // ConnectionLost while Running, ConnectFailed while Connecting and JoinRefused while
            // Joining.
            if (state == SessionState::Running)
                End(kickReason.value_or(ShutdownReason::ConnectionLost), true);
            else if (state == SessionState::Connecting || state == SessionState::Joining)
                FailStart(kickReason.value_or(state == SessionState::Connecting ? ShutdownReason::ConnectFailed
                                                                                : ShutdownReason::JoinRefused),
                    "the connection closed before the join completed");
            break;
        case TransportEvent::Type::Received: OnPacket(event.data); break;
        }
    }

    void OnPacket(std::span<const std::uint8_t> data)
    {
        ServerMessage message;
        const DecodeStatus status = Decode(data, message);
        // Only during the join does a wrong version end the attempt; in other states it falls
        // through and counts as malformed.
        if (status == DecodeStatus::WrongVersion && state == SessionState::Joining) {
            FailStart(ShutdownReason::IncompatibleProtocol, "the server speaks another protocol version");
            return;
        }
        if (status != DecodeStatus::Ok) {
            Malformed("undecodable server message");
            return;
        }
        // Every alternative of ServerMessage needs a Handle overload for this to compile. The
        // handlers get mutable references so that they can move word lists out of the message.
        std::visit([&](auto& m) { Handle(m); }, message);
    }

    void Malformed(std::string_view what)
    {
        // Only the logging is capped, at the first eight; the count goes on for
        // MalformedReceived().
        if (++malformed <= MaxMalformedLogLines)
            Engine::Log::Warning(LogTag, fmt::format("dropped a server message: {}", what));
    }

    // ---- the server's messages ----------------------------------------------------

    void Handle(Welcome& w)
    {
        if (state != SessionState::Joining) {
            Malformed("welcome outside a join");
            return;
        }
        state = SessionState::Running;
        local = w.you;
        master = w.master;
        roomName = w.roomName;
        open = w.open;
        capacity = w.capacity;
        tickRate = w.tickRate;
        players.clear();
        for (auto& p : w.players)
            players.push_back({p.number, p.userId, p.rttMs});
        std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
        // The join's own round trip is the first clock sample, so ticks can be computed before any
        // pong arrives. The player list must be filled by now for our entry to receive the round
        // trip.
        AddTimeSample(Now() - joinSentMs, w.roomTimeMs);
        // Ticking starts at the room's present tick. With firedTick left at 0, RunTicks would take
        // an older room's whole age for a stall.
        firedTick = highestTick = ComputeTick();
        // Due at once, so the first ping leaves in the same Update.
        nextPingMs = Now();
        Engine::Log::Info(LogTag, fmt::format("joined room {} as player {}", roomName, local));
        // The start callback runs before the OnPlayerJoined calls for the players already present.
        FinishStart({true, ShutdownReason::Ok, {}});
        // Copy: a handler may leave, which clears the list.
        const auto present = players;
        for (const auto& p : present) {
            if (!Running())
                return;
            self.OnPlayerJoined.Invoke(p.number);
        }
    }

    void Handle(JoinRefused& refused)
    {
        if (state != SessionState::Joining) {
            Malformed("join refusal outside a join");
            return;
        }
        const bool version = refused.reason == JoinRefusal::IncompatibleProtocol;
        FailStart(version ? ShutdownReason::IncompatibleProtocol : ShutdownReason::JoinRefused,
            fmt::format("the server refused the join ({})", static_cast<int>(refused.reason)));
    }

    void Handle(Pong& pong)
    {
        // clientTimeMs is our own clock reading echoed back, so the two clocks need not agree.
        // Results below 0 or above 60000 ms are kept out of the clock samples.
        const std::int64_t rtt = Now() - pong.clientTimeMs;
        if (!Running() || rtt < 0 || rtt > 60000)
            return;
        AddTimeSample(rtt, pong.roomTimeMs);
    }

    void Handle(PlayerJoined& joined)
    {
        if (!Running() || joined.number == NoPlayer)
            return;
        // A player already listed is ignored, so a repeated message does not raise OnPlayerJoined
        // twice.
        for (const auto& p : players) {
            if (p.number == joined.number)
                return;
        }
        players.push_back({joined.number, joined.userId, 0});
        std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
        self.OnPlayerJoined.Invoke(joined.number);
    }

    void Handle(PlayerLeft& left)
    {
        if (!Running())
            return;
        const auto before = players.size();
        std::erase_if(players, [&](const PlayerInfo& p) { return p.number == left.number; });
        if (players.size() != before)
            self.OnPlayerLeft.Invoke(left.number);
    }

    void Handle(PlayerRtts& rtts)
    {
        for (const auto& e : rtts.entries) {
            for (auto& p : players) {
                // Our own entry is maintained by AddTimeSample, so the server's figure does not
                // overwrite it.
                if (p.number == e.number && p.number != local)
                    p.rttMs = e.rttMs;
            }
        }
    }

    void Handle(MasterChanged& changed)
    {
        if (!Running() || changed.master == master)
            return;
        master = changed.master;
        self.OnMasterChanged.Invoke(master);
    }

    void Handle(RoomOpenChanged& changed)
    {
        if (!Running() || changed.open == open)
            return;
        open = changed.open;
        self.OnRoomOpenChanged.Invoke(open);
    }

    void Handle(Spawned& s)
    {
        if (!Running() || s.object == NoObject || objects.count(s.object) != 0)
            return;
        LocalObject lo;
        lo.object.id = s.object;
        lo.object.templateId = s.templateId;
        lo.object.spawnedBy = s.spawnedBy;
        lo.object.stateAuthority = s.stateAuthority;
        lo.object.inputAuthority = s.inputAuthority;
        lo.object.pose = s.pose;
        lo.object.destroyWithOwner = s.destroyWithOwner;
        for (auto& b : s.blocks) {
            lo.object.blocks.push_back(std::move(b.words));
            // The default flags mean nothing to send; the server's version makes
            // Handle(BlockUpdate) drop updates no newer than this spawn.
            BlockSync sync;
            sync.version = b.version;
            lo.sync.push_back(sync);
        }
        objects.emplace(s.object, std::move(lo));
        // The object is stored first so that handlers can Find it. They run before the spawner's
        // own callback.
        self.OnSpawned.Invoke(s.object);
        if (s.spawnedBy == local && s.requestId != 0) {
            // Looked up only after OnSpawned: a handler there may end the session, and End has
            // then already answered this request with NoObject.
            auto it = pendingSpawns.find(s.requestId);
            if (it != pendingSpawns.end()) {
                auto done = std::move(it->second);
                pendingSpawns.erase(it);
                if (done && Running())
                    done(s.object);
            }
        }
    }

    void Handle(SpawnRefused& refused)
    {
        auto it = pendingSpawns.find(refused.requestId);
        if (it == pendingSpawns.end())
            return;
        Engine::Log::Warning(LogTag, fmt::format("spawn refused by the server ({})", static_cast<int>(refused.reason)));
        auto done = std::move(it->second);
        pendingSpawns.erase(it);
        if (done)
            done(NoObject);
    }

    void Handle(Despawned& d)
    {
        // Erased first, so Find already returns null for this id inside OnDespawned.
        if (objects.erase(d.object) != 0)
            self.OnDespawned.Invoke(d.object);
    }

    void Handle(AuthorityChanged& changed)
    {
        auto it = objects.find(changed.object);
        if (it == objects.end())
            return;
        NetworkObject& object = it->second.object;
        const PlayerNumber previous = object.stateAuthority;
        object.stateAuthority = changed.stateAuthority;
        object.inputAuthority = changed.inputAuthority;
        // Only a real gain of authority restarts the numbering, and our next new value then goes
        // out as sequence 1. A message that changes just the input authority must leave the
        // counters alone.
        if (changed.stateAuthority == local && previous != local) {
            // We continue from the latest values we hold; the server counts our
            // writes afresh.
            for (auto& sync : it->second.sync)
                sync = BlockSync{sync.version, 0, false, false, true, 0};
        }
        self.OnAuthorityChanged.Invoke(changed.object, previous, changed.stateAuthority);
    }

    void Handle(BlockUpdate& update)
    {
        auto it = objects.find(update.object);
        if (it == objects.end())
            return; // despawned meanwhile, or an update overtaking its spawn
        LocalObject& lo = it->second;
        if (lo.object.stateAuthority == local)
            return; // our own writes are the truth now
        if (update.block >= lo.object.blocks.size() || update.words.size() != lo.object.blocks[update.block].size()) {
            Malformed("block update of the wrong size");
            return;
        }
        BlockSync& sync = lo.sync[update.block];
        // Holding version 5, a late 4 or a repeated 5 is dropped, while 7 is taken even if 6 never
        // came, because each update carries the whole block.
        if (update.version <= sync.version)
            return;
        sync.version = update.version;
        lo.object.blocks[update.block] = std::move(update.words);
        self.OnBlockChanged.Invoke(update.object, update.block);
    }

    void Handle(RpcDelivery& delivery)
    {
        auto it = objects.find(delivery.object);
        if (it == objects.end() || it->second.object.stateAuthority != local)
            return; // the authority moved while the call travelled
        RpcCall call{
            delivery.object, delivery.component, delivery.call, delivery.caller, std::move(delivery.arguments)};
        self.OnRpc.Invoke(call);
    }

    void Handle(Kicked& kicked)
    {
        kickReason
            = kicked.reason == KickReason::ServerShutdown ? ShutdownReason::ServerShutdown : ShutdownReason::Kicked;
        // Ends the session without waiting for the Disconnected event, which is ignored afterwards
        // because the connection is then 0.
        if (Running())
            End(*kickReason, true);
        else if (state == SessionState::Joining)
            FailStart(*kickReason, "the server closed the connection");
    }

    // ---- the tick clock ------------------------------------------------------------

    void AddTimeSample(std::int64_t rtt, std::int64_t roomTimeMs)
    {
        // Assumes the answer spent half the round trip on its way. With room time 5000, a round
        // trip of 80 and a local clock of 2000, the offset is 5000 + 40 - 2000 = 3040.
        const double offset
            = static_cast<double>(roomTimeMs) + static_cast<double>(rtt) / 2.0 - static_cast<double>(Now());
        samples.push_back({rtt, offset});
        if (samples.size() > TimeSamples)
            samples.erase(samples.begin());
        // The sample with the shortest round trip has the least queueing in it.
        const auto best = std::min_element(
            samples.begin(), samples.end(), [](const auto& a, const auto& b) { return a.rttMs < b.rttMs; });
        offsetMs = best->offsetMs;
        // 0 means no estimate yet, so the sample is taken as it is. Later samples weigh one
        // eighth: from 80, a sample of 160 gives (560 + 160) / 8 = 90.
        rttMs = rttMs == 0 ? static_cast<std::uint32_t>(rtt)
                           : static_cast<std::uint32_t>((rttMs * 7 + static_cast<std::uint32_t>(rtt)) / 8);
        for (auto& p : players) {
            if (p.number == local)
                p.rttMs = rttMs;
        }
    }

    Tick ComputeTick() const
    {
        // Before a Welcome the rate is 0 and there is no tick to compute.
        if (tickRate <= 0)
            return 0;
        // With a local clock of 2000, an offset of 3040 and 60 ticks per second, room time is 5040
        // ms and the tick is floor(302.4) = 302.
        const double roomMs = static_cast<double>(Now()) + offsetMs;
        const auto tick = static_cast<Tick>(std::floor(roomMs * tickRate / 1000.0));
        highestTick = std::max(highestTick, tick);
        return highestTick;
    }

    void RunTicks()
    {
        const Tick now = ComputeTick();
        // Catches up on at most one second of ticks. At rate 60 with 100 fired and 400 due, 240
        // are skipped, firedTick becomes 340 and ticks 341 to 400 run.
        if (now - firedTick > tickRate) {
            // After a long stall (a debugger, a suspended laptop) catching up
            // every tick would only freeze the game longer.
            Engine::Log::Warning(LogTag, fmt::format("skipping {} ticks after a stall", now - firedTick - tickRate));
            firedTick = now - tickRate;
        }
        // Checked before each tick because an OnTick handler may leave the session.
        while (Running() && firedTick < now)
            self.OnTick.Invoke(++firedTick);
    }

    // ---- block sending -----------------------------------------------------------------

    void SendBlocks()
    {
        const std::int64_t now = Now();
        for (auto& [id, lo] : objects) {
            if (lo.object.stateAuthority != local)
                continue;
            for (std::size_t i = 0; i < lo.sync.size(); ++i) {
                BlockSync& sync = lo.sync[i];
                const auto index = static_cast<std::uint8_t>(i);
                if (sync.dirty) {
                    // Each new value gets a new number, even when an earlier value was never
                    // confirmed.
                    ++sync.sequence;
                    const Channel channel = sync.reliableNow ? Channel::Reliable : Channel::Unreliable;
                    Send(channel, Wire::WriteBlock{id, index, sync.sequence, lo.object.blocks[i]});
                    // An unreliable send leaves a reliable copy owed. With settleMs at 200, a
                    // value sent at 1000 and not changed since is repeated reliably from 1200 on;
                    // each new send restarts the wait, so a constantly changing block skips the
                    // repeats.
                    sync.settled = sync.reliableNow;
                    sync.dirty = sync.reliableNow = false;
                    sync.sentMs = now;
                } else if (!sync.settled && now - sync.sentMs >= options.settleMs) {
                    // The same value under the same number: the server keeps
                    // the first copy that arrives.
                    Send(Channel::Reliable, Wire::WriteBlock{id, index, sync.sequence, lo.object.blocks[i]});
                    sync.settled = true;
                }
            }
        }
    }

    void Update()
    {
        TransportEvent event;
        // The cap lets an update finish even if events keep arriving; the rest wait for the next
        // one.
        for (int handled = 0; handled < 10000 && transport.Poll(event); ++handled)
            OnTransportEvent(event);
        // Checked after the events, so a Welcome already waiting in the transport beats the
        // deadline.
        if ((state == SessionState::Connecting || state == SessionState::Joining) && Now() >= startDeadlineMs)
            FailStart(ShutdownReason::ConnectionTimeout, "no answer from the server in time");
        // Ticks run before SendBlocks, so blocks written in OnTick leave in the same update.
        // Running() is asked again at each step because handlers may end the session.
        if (Running())
            RunTicks();
        if (Running() && Now() >= nextPingMs) {
            nextPingMs = Now() + PingIntervalMs;
            Send(Channel::Unreliable, Wire::Ping{Now(), rttMs});
        }
        if (Running())
            SendBlocks();
        transport.Flush();
    }

    // Returns the object if we may write this block, else null. The pointer holds until the object
    // is erased, since std::map does not move its elements.
    LocalObject* Writable(ObjectId id, std::size_t block)
    {
        auto it = objects.find(id);
        if (!Running() || it == objects.end() || it->second.object.stateAuthority != local
            || block >= it->second.object.blocks.size())
            return nullptr;
        return &it->second;
    }
};

// ---- the public API ------------------------------------------------------------------

RoomClient::RoomClient(ITransport& transport)
    : _impl(std::make_unique<Impl>(*this, transport))
{
}

// Tells the server we are leaving but runs no callbacks: neither the start callback nor pending
// spawns nor OnShutdown.
RoomClient::~RoomClient()
{
    if (_impl->connection != 0) {
        _impl->Send(Channel::Reliable, Wire::Leave{});
        _impl->transport.Disconnect(_impl->connection);
        _impl->transport.Flush();
    }
}

// False means a session is already active and done will not be called. True means an attempt has
// begun, and its outcome comes later.
bool RoomClient::StartSession(const SessionOptions& options, std::function<void(const StartResult&)> done)
{
    Impl& s = *_impl;
    if (s.state == SessionState::Connecting || s.state == SessionState::Joining || s.state == SessionState::Running)
        return false;
    s.ResetRoom();
    s.options = options;
    // Keeps the value in 1 to 4, so 0 becomes 1 and 9 becomes 4, and the cast to one byte in the
    // Join loses nothing.
    s.options.maxPlayers = std::clamp(options.maxPlayers, 1, MaxRoomCapacity);
    s.startDone = std::move(done);
    s.startDeadlineMs = s.Now() + options.startTimeoutMs;
    s.state = SessionState::Connecting;
    // Strings over the protocol's limits are turned down here, before any connection is opened.
    const bool fits = options.appVersion.size() <= MaxAppVersionBytes && options.userId.size() <= MaxUserIdBytes;
    const auto connection = fits ? s.transport.Connect(options.serverAddress) : std::nullopt;
    if (!connection) {
        // Reported from the next Update, like every other outcome.
        s.connection = 0;
        // Update reports the failure through done. If done is empty, this expired deadline ends
        // the attempt in the timeout check instead.
        s.startDeadlineMs = s.Now();
        s.state = SessionState::Connecting;
        Engine::Log::Warning(LogTag, fmt::format("cannot connect to \"{}\"", options.serverAddress));
        return true;
    }
    s.connection = *connection;
    return true;
}

void RoomClient::Update()
{
    Impl& s = *_impl;
    // This combination marks a start whose Connect failed or whose options did not fit.
    if (s.state == SessionState::Connecting && s.connection == 0 && s.startDone) {
        s.FailStart(ShutdownReason::ConnectFailed, "bad server address or session options");
        return;
    }
    s.Update();
}

void RoomClient::Leave()
{
    Impl& s = *_impl;
    // No Leave message is sent before the join completes; the start callback gets
    // OperationCanceled.
    if (s.state == SessionState::Connecting || s.state == SessionState::Joining) {
        s.FailStart(ShutdownReason::OperationCanceled, "left before the join completed");
        return;
    }
    if (s.state != SessionState::Running)
        return;
    // Must precede End, which zeroes the connection and so makes Send drop messages.
    s.Send(Channel::Reliable, Wire::Leave{});
    s.End(ShutdownReason::Ok, false);
}

SessionState RoomClient::State() const
{
    return _impl->state;
}
const std::string& RoomClient::RoomName() const
{
    return _impl->roomName;
}
int RoomClient::Capacity() const
{
    return _impl->capacity;
}
bool RoomClient::RoomOpen() const
{
    return _impl->open;
}

// Only asks the server: RoomOpen() changes when RoomOpenChanged arrives. Anyone but the master
// client gets false.
bool RoomClient::SetRoomOpen(bool open)
{
    if (!IsMasterClient())
        return false;
    _impl->Send(Channel::Reliable, Wire::SetRoomOpen{open});
    return true;
}

PlayerNumber RoomClient::LocalPlayer() const
{
    return _impl->local;
}
PlayerNumber RoomClient::Master() const
{
    return _impl->master;
}
bool RoomClient::IsMasterClient() const
{
    return IsRunning() && _impl->local != NoPlayer && _impl->local == _impl->master;
}
const std::vector<PlayerInfo>& RoomClient::Players() const
{
    return _impl->players;
}

// 0 stands for an unknown player as well as for one without a measurement yet.
std::uint32_t RoomClient::RoundTripMs(PlayerNumber player) const
{
    for (const auto& p : _impl->players) {
        if (p.number == player)
            return p.rttMs;
    }
    return 0;
}

int RoomClient::TickRate() const
{
    return _impl->tickRate;
}
Tick RoomClient::CurrentTick() const
{
    return IsRunning() ? _impl->ComputeTick() : 0;
}

// True means the request was sent; the object exists only once Spawned arrives. On false, done is
// not called.
bool RoomClient::Spawn(const SpawnRequest& request, std::function<void(ObjectId)> done)
{
    Impl& s = *_impl;
    if (!IsRunning() || request.blocks.size() > MaxBlocksPerObject)
        return false;
    for (const auto& b : request.blocks) {
        if (b.size() > MaxBlockWords)
            return false;
    }
    const std::uint32_t id = s.nextRequest++;
    // Stored even when done is empty; the handlers test it before calling.
    s.pendingSpawns.emplace(id, std::move(done));
    Wire::Spawn message;
    message.requestId = id;
    message.templateId = request.templateId;
    message.pose = request.pose;
    message.inputAuthority = request.inputAuthority;
    message.destroyWithOwner = request.destroyWithOwner;
    message.blocks = request.blocks;
    s.Send(Channel::Reliable, message);
    return true;
}

// The object stays in the list until the server's Despawned arrives.
bool RoomClient::Despawn(ObjectId object)
{
    if (!HasStateAuthority(object))
        return false;
    _impl->Send(Channel::Reliable, Wire::Despawn{object});
    return true;
}

// The pointer is good until the object is despawned or the session ends, so do not keep it across
// Update.
const NetworkObject* RoomClient::Find(ObjectId object) const
{
    auto it = _impl->objects.find(object);
    return it == _impl->objects.end() ? nullptr : &it->second.object;
}

std::vector<ObjectId> RoomClient::ObjectIds() const
{
    std::vector<ObjectId> ids;
    for (const auto& [id, lo] : _impl->objects)
        ids.push_back(id);
    return ids;
}

bool RoomClient::HasStateAuthority(ObjectId object) const
{
    const NetworkObject* o = Find(object);
    return IsRunning() && o != nullptr && o->stateAuthority == _impl->local;
}

bool RoomClient::HasInputAuthority(ObjectId object) const
{
    const NetworkObject* o = Find(object);
    return IsRunning() && o != nullptr && o->inputAuthority == _impl->local;
}

// The result views the stored words, and an incoming BlockUpdate replaces that storage. An unknown
// object or block gives an empty span.
std::span<const std::uint32_t> RoomClient::Block(ObjectId object, std::size_t block) const
{
    const NetworkObject* o = Find(object);
    if (o == nullptr || block >= o->blocks.size())
        return {};
    return o->blocks[block];
}

bool RoomClient::WriteBlock(ObjectId object, std::size_t block, std::span<const std::uint32_t> words, Delivery delivery)
{
    // An unknown block counts as empty, so empty words pass this test; Writable then rejects them
    // in WriteWords.
    if (words.size() != Block(object, block).size())
        return false;
    return WriteWords(object, block, 0, words, delivery);
}

bool RoomClient::WriteWords(
    ObjectId object, std::size_t block, std::size_t firstWord, std::span<const std::uint32_t> words, Delivery delivery)
{
    LocalObject* lo = _impl->Writable(object, block);
    if (lo == nullptr)
        return false;
    auto& target = lo->object.blocks[block];
    // Subtracting instead of adding avoids overflow. In a block of 10 words, 3 words at position 8
    // fail because only 2 fit.
    if (firstWord > target.size() || words.size() > target.size() - firstWord)
        return false;
    BlockSync& sync = lo->sync[block];
    // Writing equal words leaves the block clean, so repeating a value each tick causes no
    // traffic.
    if (!std::equal(words.begin(), words.end(), target.begin() + static_cast<std::ptrdiff_t>(firstWord))) {
        std::copy(words.begin(), words.end(), target.begin() + static_cast<std::ptrdiff_t>(firstWord));
        sync.dirty = true;
    }
    // A reliable write of an unchanged value still matters if that value last went out unreliably:
    // it is sent again at once under a new number. A settled, clean block sends nothing.
    if (delivery == Delivery::Reliable && (sync.dirty || !sync.settled)) {
        sync.dirty = true;
        sync.reliableNow = true;
    }
    return true;
}

RpcResult RoomClient::Rpc(
    ObjectId object, std::uint16_t component, std::uint16_t call, std::span<const std::uint32_t> arguments)
{
    Impl& s = *_impl;
    if (!IsRunning())
        return RpcResult::NoSession;
    const NetworkObject* o = Find(object);
    if (o == nullptr)
        return RpcResult::UnknownObject;
    // Tested before the local case, so a call's size limit does not depend on who has the
    // authority.
    if (arguments.size() > MaxRpcWords)
        return RpcResult::TooManyArguments;
    // As the state authority we run the call at once, inside Rpc and without the server, so OnRpc
    // handlers finish before it returns.
    if (o->stateAuthority == s.local) {
        const RpcCall local{object, component, call, s.local, {arguments.begin(), arguments.end()}};
        OnRpc.Invoke(local);
        return RpcResult::RanLocally;
    }
    s.Send(Channel::Reliable, Wire::CallRpc{object, component, call, {arguments.begin(), arguments.end()}});
    return RpcResult::Sent;
}

std::uint64_t RoomClient::MalformedReceived() const
{
    return _impl->malformed;
}

} // namespace Sdk::Rooms
