/*
 * Carries messages between numbered connections over an ENet host. Listen and CreateClient build
 * an Impl that owns the host; Poll and Wait run Service, which lets ENet do its network work,
 * turns its events into TransportEvents and queues them for Poll to hand out one by one. While
 * Service runs, Intercept sees each datagram before ENet handles it and may drop it. A
 * connection's number is kept both in peers and in the ENet peer's data pointer, and the two must
 * change together.
 */
#include "sdk/rooms/EnetTransport.h"

#include "sdk/rooms/RateLimiter.h"

#include "engine/base/Log.h"

#include <enet/enet.h>
#include <fmt/format.h>

#include <arpa/inet.h>

#include <charconv>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace Sdk::Rooms {
namespace {

constexpr const char* LogTag = "Rooms";
constexpr std::size_t ChannelCount = 2;

// ENet's start and stop are process-wide, so all transports share one attempt; a failure is
// remembered and not retried.
bool EnsureEnet()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = enet_initialize() == 0;
        if (ok)
            std::atexit(enet_deinitialize);
        else
            Engine::Log::Error(LogTag, "ENet failed to initialise");
    });
    return ok;
}

// "host:port" into an ENet address; false for anything else.
bool ParseAddress(std::string_view text, ENetAddress& address)
{
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    const std::string host(text.substr(0, colon));
    const std::string_view portText = text.substr(colon + 1);
    unsigned port = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The whole text must be digits: an empty port fails in from_chars, 80x leaves a rest, and
    // 70000 fits in unsigned but not in a port.
    if (error != std::errc() || end != portText.data() + portText.size() || port > 65535)
        return false;
    // Numeric addresses are tried first, so a name lookup, which can block, happens only for the
    // rest.
    if (enet_address_set_host_ip(&address, host.c_str()) != 0 && enet_address_set_host(&address, host.c_str()) != 0)
        return false;
    address.port = static_cast<enet_uint16>(port);
    return true;
}

std::string HostText(const ENetAddress& address)
{
    char text[64] = {};
    if (enet_address_get_host_ip(&address, text, sizeof(text)) != 0)
        return "?";
    return text;
}

} // namespace

struct EnetTransport::Impl {
    ENetHost* host = nullptr;
    bool listening = false;
    EnetLimits limits;
    // Keyed by host text without the port, so one address has a single allowance across its source
    // ports.
    KeyedRateLimiter connects;
    std::function<bool(std::span<const std::uint8_t>)> filter;
    std::uint64_t connectsDropped = 0;
    std::function<std::int64_t()> clock;
    std::deque<TransportEvent> events;
    // The host owns these peers; the pointers are only borrowed.
    std::map<ConnectionId, ENetPeer*> peers;
    // 0 is kept free to mean a peer without a number.
    ConnectionId nextId = 1;

    explicit Impl(const EnetLimits& l)
        : limits(l)
        , connects(l.connectBurst, l.connectsPerSecond)
    {
    }

    ~Impl()
    {
        if (host != nullptr)
            enet_host_destroy(host);
    }

    std::int64_t Clock() const
    {
        if (clock)
            return clock();
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }

    // ENet's intercept hook has no user pointer; the host is serviced on one
    // thread, so the thread remembers whose hook is running.
    static thread_local Impl* current;

    // Returning 1 tells ENet that the datagram is dealt with, 0 lets it go on. The filter comes
    // first, so what it takes does not count against the connect limit.
    static int ENET_CALLBACK Intercept(ENetHost* host, ENetEvent*)
    {
        Impl* self = current;
        if (self == nullptr)
            return 0;
        const std::span<const std::uint8_t> data(host->receivedData, host->receivedDataLength);
        if (self->filter && self->filter(data))
            return 1;
        if (self->listening && IsConnectAttempt(data)
            && !self->connects.TryTake(HostText(host->receivedAddress), self->Clock())) {
            ++self->connectsDropped;
            return 1; // no answer at all: a flood gets no flood back
        }
        return 0;
    }

    // A datagram whose first command is CONNECT, addressed to no peer yet.
    static bool IsConnectAttempt(std::span<const std::uint8_t> data)
    {
        if (data.size() < 2)
            return false;
        // The header starts with a 16-bit field, high byte first: flags and session bits above a
        // 12-bit peer id. With 0x8FFF the sent-time flag is set, so the header has 4 bytes, the id
        // is 0xFFF, which stands for no peer yet, and data[4] holds the command.
        const std::uint16_t peerField = static_cast<std::uint16_t>((data[0] << 8) | data[1]);
        const std::size_t headerSize = (peerField & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? 4 : 2;
        const std::uint16_t peerId = peerField
            & static_cast<std::uint16_t>(~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK));
        if (peerId != ENET_PROTOCOL_MAXIMUM_PEER_ID || data.size() <= headerSize)
            return false;
        return (data[headerSize] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
    }

    void Configure()
    {
        host->maximumPacketSize = limits.maxPacketBytes;
        host->maximumWaitingData = limits.maxWaitingBytes;
        host->duplicatePeers = limits.peersPerAddress;
        host->intercept = &Intercept;
    }

    ConnectionId IdOf(ENetPeer* peer) const
    {
        return static_cast<ConnectionId>(reinterpret_cast<std::uintptr_t>(peer->data));
    }

    void Convert(ENetEvent& e)
    {
        switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT: {
            ConnectionId id = IdOf(e.peer);
            // Connect numbers outgoing peers in advance, so a zero here means that the other side
            // opened the connection.
            if (id == 0) { // an incoming connection
                id = nextId++;
                e.peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
                peers[id] = e.peer;
            }
            // The 0 keeps ENet's default timeout limit; only the two time bounds are replaced.
            enet_peer_timeout(e.peer, 0, limits.timeoutMinimumMs, limits.timeoutMaximumMs);
            events.push_back({TransportEvent::Type::Connected, id, Channel::Reliable, {}});
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            const ConnectionId id = IdOf(e.peer);
            if (id != 0 && e.channelID < ChannelCount) {
                TransportEvent event;
                event.connection = id;
                event.channel = e.channelID == 0 ? Channel::Reliable : Channel::Unreliable;
                event.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
                events.push_back(std::move(event));
            }
            // The receiver owns the packet, so it is destroyed even when its message was skipped;
            // the bytes were copied above.
            enet_packet_destroy(e.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
            const ConnectionId id = IdOf(e.peer);
            // Peer slots are reused, and a leftover number would make the next incoming connection
            // look like one already numbered.
            e.peer->data = nullptr;
            if (id != 0 && peers.erase(id) != 0)
                events.push_back({TransportEvent::Type::Disconnected, id, Channel::Reliable, {}});
            break;
        }
        case ENET_EVENT_TYPE_NONE: break;
        }
    }

    void Service(enet_uint32 timeoutMs)
    {
        current = this;
        ENetEvent e;
        int result = enet_host_service(host, &e, timeoutMs);
        while (result > 0) {
            Convert(e);
            // Fetches further events without reading the socket again, until none are left.
            result = enet_host_check_events(host, &e);
        }
        current = nullptr;
    }
};

thread_local EnetTransport::Impl* EnetTransport::Impl::current = nullptr;

EnetTransport::EnetTransport(std::unique_ptr<Impl> impl)
    : _impl(std::move(impl))
{
}

EnetTransport::~EnetTransport() = default;

std::unique_ptr<EnetTransport> EnetTransport::Listen(std::string_view bindAddress, const EnetLimits& limits)
{
    if (!EnsureEnet())
        return nullptr;
    ENetAddress address{};
    if (!ParseAddress(bindAddress, address)) {
        Engine::Log::Error(LogTag, fmt::format("cannot listen on \"{}\": expected HOST:PORT", bindAddress));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(limits);
    impl->listening = true;
    impl->host = enet_host_create(&address, limits.maxPeers, ChannelCount, 0, 0);
    if (impl->host == nullptr) {
        Engine::Log::Error(LogTag, fmt::format("cannot listen on \"{}\" (in use or not local)", bindAddress));
        return nullptr;
    }
    impl->Configure();
    return std::unique_ptr<EnetTransport>(new EnetTransport(std::move(impl)));
}

std::unique_ptr<EnetTransport> EnetTransport::CreateClient(const EnetLimits& limits)
{
    if (!EnsureEnet())
        return nullptr;
    auto impl = std::make_unique<Impl>(limits);
    // A client has room for four connections; limits.maxPeers applies to Listen.
    impl->host = enet_host_create(nullptr, 4, ChannelCount, 0, 0);
    if (impl->host == nullptr) {
        Engine::Log::Error(LogTag, "cannot create an ENet client host");
        return nullptr;
    }
    impl->Configure();
    return std::unique_ptr<EnetTransport>(new EnetTransport(std::move(impl)));
}

std::uint16_t EnetTransport::Port() const
{
    // Asks the socket, so a transport bound to port 0 reports the port the system chose.
    ENetAddress address{};
    if (enet_socket_get_address(_impl->host->socket, &address) != 0)
        return 0;
    return address.port;
}

void EnetTransport::Wait(int timeoutMs)
{
    // Returns at once when events are already queued; new ones stay in the queue for Poll.
    if (_impl->events.empty())
        _impl->Service(static_cast<enet_uint32>(std::max(timeoutMs, 0)));
}

void EnetTransport::SetReceiveFilter(std::function<bool(std::span<const std::uint8_t>)> filter)
{
    _impl->filter = std::move(filter);
}

std::uint64_t EnetTransport::ConnectAttemptsDropped() const
{
    return _impl->connectsDropped;
}

void EnetTransport::SetClock(std::function<std::int64_t()> clock)
{
    _impl->clock = std::move(clock);
}

std::int64_t EnetTransport::NowMs() const
{
    return _impl->Clock();
}

std::optional<ConnectionId> EnetTransport::Connect(std::string_view text)
{
    ENetAddress address{};
    if (!ParseAddress(text, address)) {
        Engine::Log::Warning(LogTag, fmt::format("bad server address \"{}\": expected HOST:PORT", text));
        return std::nullopt;
    }
    // This only starts the handshake. The number is returned now and comes back in a Connected
    // event, or in a Disconnected one if the attempt fails.
    ENetPeer* peer = enet_host_connect(_impl->host, &address, ChannelCount, 0);
    if (peer == nullptr)
        return std::nullopt;
    const ConnectionId id = _impl->nextId++;
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(id));
    _impl->peers[id] = peer;
    return id;
}

bool EnetTransport::Poll(TransportEvent& event)
{
    if (_impl->events.empty())
        _impl->Service(0);
    if (_impl->events.empty())
        return false;
    event = std::move(_impl->events.front());
    _impl->events.pop_front();
    return true;
}

bool EnetTransport::Send(ConnectionId connection, Channel channel, std::span<const std::uint8_t> data)
{
    auto it = _impl->peers.find(connection);
    // Only established connections take data, so a send right after Connect, or after Disconnect,
    // returns false.
    if (it == _impl->peers.end() || data.size() > _impl->limits.maxPacketBytes
        || it->second->state != ENET_PEER_STATE_CONNECTED)
        return false;
    const enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
    if (packet == nullptr)
        return false;
    // ENet takes over the packet only when the send succeeds; after a failure it is still ours to
    // destroy. Channels 0 and 1 must match the mapping in Convert.
    if (enet_peer_send(it->second, channel == Channel::Reliable ? 0 : 1, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void EnetTransport::Flush()
{
    enet_host_flush(_impl->host);
}

void EnetTransport::Disconnect(ConnectionId connection)
{
    auto it = _impl->peers.find(connection);
    if (it == _impl->peers.end())
        return;
    switch (it->second->state) {
    // Lets queued packets go out first; the number stays in peers until ENet reports the end.
    case ENET_PEER_STATE_CONNECTED: enet_peer_disconnect_later(it->second, 0); return;
    case ENET_PEER_STATE_DISCONNECT_LATER:
    case ENET_PEER_STATE_DISCONNECTING:
    case ENET_PEER_STATE_ACKNOWLEDGING_DISCONNECT: return; // already closing; ENet reports the end
    default: break;
    }
    // A connection still being made ends at once; ENet reports nothing for it.
    it->second->data = nullptr;
    enet_peer_reset(it->second);
    // Erased after the last use of the iterator. The event is then queued by hand, so that the
    // caller learns of the end through Poll as with other connections.
    _impl->peers.erase(it);
    _impl->events.push_back({TransportEvent::Type::Disconnected, connection, Channel::Reliable, {}});
}

// An unknown or ended connection gives an empty string, while "?" means that the address of a
// known one could not be written as text.
std::string EnetTransport::PeerAddress(ConnectionId connection) const
{
    auto it = _impl->peers.find(connection);
    return it == _impl->peers.end() ? std::string() : HostText(it->second->address);
}

} // namespace Sdk::Rooms
