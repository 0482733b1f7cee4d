/*
 * Simulates a network inside one process on a virtual clock. Endpoints post flights into each
 * other's inboxes, keyed by arrival time, and Poll turns those that are due into transport events.
 * Connect sends an attempt, the listener's Deliver creates its own link and answers with an
 * accept, and that accept opens the caller's link; from then on Send applies delay, loss and
 * reordering. The two ends keep separate link records with separate ids, and a flight carries the
 * receiver's id. All chance comes from one seeded state, so the same seed and the same order of
 * calls repeat a run.
 */
#include "sdk/rooms/MemoryNetwork.h"

#include "sdk/rooms/MemoryTransport.h"

#include <algorithm>

namespace Sdk::Rooms {

MemoryNetwork::MemoryNetwork(std::uint64_t seed)
    : _rng(0)
{
    // Neighbouring seeds must not give shifted copies of one sequence (the
    // state advances by the same constant the seed would be scaled by).
    std::uint64_t z = seed + 0x2545F4914F6CDD1Dull;
    // Each of these steps can be undone, so different seeds give different states.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    _rng = z ^ (z >> 31);
}

MemoryNetwork::~MemoryNetwork() = default;

std::unique_ptr<MemoryTransport> MemoryNetwork::Listen(std::string address)
{
    return AddEndpoint(std::move(address), true);
}

std::unique_ptr<MemoryTransport> MemoryNetwork::CreateClient(std::string address)
{
    return AddEndpoint(std::move(address), false);
}

std::unique_ptr<MemoryTransport> MemoryNetwork::AddEndpoint(std::string address, bool listening)
{
    Endpoint endpoint;
    endpoint.address = std::move(address);
    endpoint.listening = listening;
    // The index is the endpoint's identity from here on. Slots are only appended, and a removed
    // endpoint is just marked dead, so indexes held by transports and links stay valid.
    _endpoints.push_back(std::move(endpoint));
    return std::unique_ptr<MemoryTransport>(new MemoryTransport(*this, static_cast<int>(_endpoints.size() - 1)));
}

// splitmix64: tiny, fast and the same on every machine (the standard
// distributions are not).
double MemoryNetwork::Uniform()
{
    std::uint64_t z = (_rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them into 0 up to but
    // not including 1. For example, z = 2^63 becomes 2^52 * 2^-53 = 0.5.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

std::int64_t MemoryNetwork::OneWayDelay()
{
    std::int64_t delay = _conditions.latencyMs;
    // The +1 makes jitterMs itself reachable once the fraction is cut off: with latency 50, jitter
    // 10 and a draw of 0.95, 10.45 becomes 10 and the delay is 60. Without jitter no number is
    // drawn, so switching it on shifts all later random choices.
    if (_conditions.jitterMs > 0)
        delay += static_cast<std::int64_t>(Uniform() * (_conditions.jitterMs + 1));
    return delay;
}

void MemoryNetwork::Post(int toEndpoint, std::int64_t atMs, Flight flight)
{
    // The running number breaks ties, so flights due in the same millisecond arrive in the order
    // they were posted, and no two keys collide.
    _endpoints[static_cast<std::size_t>(toEndpoint)].inbox.emplace(std::make_pair(atMs, ++_order), std::move(flight));
}

void MemoryNetwork::RemoveEndpoint(int endpoint)
{
    Endpoint& self = _endpoints[static_cast<std::size_t>(endpoint)];
    self.alive = false;
    // Peers are not told at once; they notice the vanished endpoint a virtual second later, as
    // with a timeout.
    const std::int64_t timeoutAt = _nowMs + 1000;
    for (auto& [id, link] : self.links) {
        // A zero remoteConnection means the handshake has not finished, so there is no peer link
        // to close.
        if (link.remoteEndpoint < 0 || link.remoteConnection == 0)
            continue;
        Flight lost;
        lost.kind = FlightKind::LocalDisconnect;
        lost.connection = link.remoteConnection;
        Post(link.remoteEndpoint, timeoutAt, std::move(lost));
    }
    self.links.clear();
    self.inbox.clear();
    self.ready.clear();
}

// Cuts every link of the endpoints at this address without telling either side. Until timeoutMs
// has passed, sends still report success but go nowhere; then each end gets its own Disconnected
// event.
void MemoryNetwork::Sever(std::string_view address, int timeoutMs)
{
    for (std::size_t i = 0; i < _endpoints.size(); ++i) {
        Endpoint& self = _endpoints[i];
        if (!self.alive || self.address != address)
            continue;
        for (auto& [id, link] : self.links) {
            if (link.severed)
                continue;
            // Marking both ends keeps a repeated call, or a peer at the same address, from posting
            // a second timeout.
            link.severed = true;
            Flight mine;
            mine.kind = FlightKind::LocalDisconnect;
            mine.connection = id;
            Post(static_cast<int>(i), _nowMs + timeoutMs, std::move(mine));
            if (link.remoteEndpoint < 0 || link.remoteConnection == 0)
                continue;
            Endpoint& remote = _endpoints[static_cast<std::size_t>(link.remoteEndpoint)];
            auto other = remote.links.find(link.remoteConnection);
            // The peer may already have closed its end, in which case there is nothing to time out
            // there.
            if (other != remote.links.end() && !other->second.severed) {
                other->second.severed = true;
                Flight theirs;
                theirs.kind = FlightKind::LocalDisconnect;
                theirs.connection = link.remoteConnection;
                Post(link.remoteEndpoint, _nowMs + timeoutMs, std::move(theirs));
            }
        }
    }
}

std::optional<ConnectionId> MemoryNetwork::Connect(int endpoint, std::string_view address)
{
    Endpoint& self = _endpoints[static_cast<std::size_t>(endpoint)];
    const ConnectionId id = self.nextConnection++;
    Link link;
    int target = -1;
    for (std::size_t i = 0; i < _endpoints.size(); ++i) {
        // The loop does not stop at a match, so if several live listeners share an address, the
        // newest one gets the attempt.
        if (_endpoints[i].alive && _endpoints[i].listening && _endpoints[i].address == address)
            target = static_cast<int>(i);
    }
    link.remoteEndpoint = target;
    // The link is stored unopened: Send refuses it until the accept arrives, but a timeout or
    // Disconnect can already find it.
    self.links.emplace(id, link);
    if (target < 0) {
        // Nobody listens there: the attempt times out like an unanswered UDP one.
        Flight fail;
        fail.kind = FlightKind::LocalDisconnect;
        fail.connection = id;
        Post(endpoint, _nowMs + 1000, std::move(fail));
        return id;
    }
    Flight attempt;
    attempt.kind = FlightKind::ConnectAttempt;
    attempt.fromEndpoint = endpoint;
    attempt.fromConnection = id;
    Post(target, _nowMs + OneWayDelay(), std::move(attempt));
    return id;
}

bool MemoryNetwork::Send(int endpoint, ConnectionId connection, Channel channel, std::span<const std::uint8_t> data)
{
    Endpoint& self = _endpoints[static_cast<std::size_t>(endpoint)];
    auto it = self.links.find(connection);
    if (it == self.links.end() || !it->second.open || data.size() > MaxPacketBytes)
        return false;
    Link& link = it->second;
    ++_stats.sent;
    // The sender cannot know yet that the path is cut, so the packet counts as sent and vanishes.
    if (link.severed)
        return true;
    Endpoint& remote = _endpoints[static_cast<std::size_t>(link.remoteEndpoint)];
    Flight flight;
    flight.kind = FlightKind::Data;
    flight.connection = link.remoteConnection;
    flight.channel = channel;
    // A copy, because the caller's buffer need not live until the arrival time.
    flight.data.assign(data.begin(), data.end());
    std::int64_t at = _nowMs + OneWayDelay();
    if (channel == Channel::Reliable) {
        // A lost reliable packet arrives one resend later, and everything
        // behind it on the link waits for it: in order, never lost.
        for (int attempt = 0; attempt < 8 && Uniform() < _conditions.loss; ++attempt) {
            // Each loss costs about a round trip, with a floor of 20 ms for very low latency. With
            // latency 50 and jitter 5 that is 105 ms, so a packet with a 50 ms delay that is lost
            // twice arrives after 260 ms.
            at += std::max(2 * _conditions.latencyMs, 20) + _conditions.jitterMs;
            ++_stats.resent;
        }
        // If the previous packet is due at 360 and this one at 155, this one moves to 360 and its
        // higher order number puts it behind.
        at = std::max(at, link.lastReliableMs);
        link.lastReliableMs = at;
    } else {
        // Numbered before any loss, so dropped packets leave gaps; the receiver only asks for a
        // higher number than the last.
        flight.sequence = link.nextSequence++;
        // The filter sees unreliable packets only, and returning true drops one. It runs before
        // the loss draw, so a filtered packet uses up one random number fewer.
        if (_filter && _filter(MemoryPacket{self.address, remote.address, channel, data})) {
            ++_stats.lost;
            return true;
        }
        if (Uniform() < _conditions.loss) {
            ++_stats.lost;
            return true;
        }
        // Jitter delays packets but keeps them in order, as one path does; a
        // reordered packet is held back and everything after overtakes it.
        if (Uniform() < _conditions.reorder) {
            // lastUnreliableMs is left alone here, or later packets would be held back as well. At
            // latency 50 this adds 45 ms; if packet 6 arrives in that time, Deliver discards
            // packet 5 as overtaken.
            at += _conditions.latencyMs / 2 + 20;
        } else {
            at = std::max(at, link.lastUnreliableMs);
            link.lastUnreliableMs = at;
        }
    }
    Post(link.remoteEndpoint, at, std::move(flight));
    return true;
}

void MemoryNetwork::Disconnect(int endpoint, ConnectionId connection)
{
    Endpoint& self = _endpoints[static_cast<std::size_t>(endpoint)];
    auto it = self.links.find(connection);
    if (it == self.links.end())
        return;
    // Copied because the erase destroys the original and the peer's details are still needed
    // below.
    Link link = it->second;
    self.links.erase(it);
    TransportEvent closed;
    closed.type = TransportEvent::Type::Disconnected;
    closed.connection = connection;
    // The local event skips the inbox, so the next Poll can return it without any simulated delay.
    self.ready.push_back(std::move(closed));
    if (link.remoteEndpoint < 0 || link.remoteConnection == 0 || link.severed)
        return;
    // The close travels behind the reliable data already queued.
    Flight close;
    close.kind = FlightKind::Close;
    close.connection = link.remoteConnection;
    // With reliable data due at 360 and a close that would arrive at 150, the close waits until
    // 360 and sorts after the data. Unreliable packets due later find the link gone and are
    // discarded.
    Post(link.remoteEndpoint, std::max(_nowMs + OneWayDelay(), link.lastReliableMs), std::move(close));
}

std::string MemoryNetwork::PeerAddress(int endpoint, ConnectionId connection) const
{
    const Endpoint& self = _endpoints[static_cast<std::size_t>(endpoint)];
    auto it = self.links.find(connection);
    // Empty for an unknown connection and for an attempt that found no listener. A removed peer
    // still has its address, since its slot remains.
    if (it == self.links.end() || it->second.remoteEndpoint < 0)
        return {};
    return _endpoints[static_cast<std::size_t>(it->second.remoteEndpoint)].address;
}

// Applies one due flight to the receiving endpoint. True means that event was filled in; false
// means the flight was used up silently, and Poll goes on to the next.
bool MemoryNetwork::Deliver(Endpoint& self, int selfIndex, Flight& flight, TransportEvent& event)
{
    switch (flight.kind) {
    case FlightKind::ConnectAttempt: {
        if (!self.listening)
            return false;
        const ConnectionId id = self.nextConnection++;
        Link link;
        link.remoteEndpoint = flight.fromEndpoint;
        link.remoteConnection = flight.fromConnection;
        // The listener's side is open at once, while the caller's opens only when the accept has
        // travelled back.
        link.open = true;
        link.lastReliableMs = _nowMs;
        self.links.emplace(id, link);
        Flight accept;
        accept.kind = FlightKind::ConnectAccept;
        accept.connection = flight.fromConnection;
        accept.fromConnection = id;
        Post(flight.fromEndpoint, _nowMs + OneWayDelay(), std::move(accept));
        event = {TransportEvent::Type::Connected, id, Channel::Reliable, {}};
        return true;
    }
    case FlightKind::ConnectAccept: {
        auto it = self.links.find(flight.connection);
        // The caller may have disconnected while the accept was on its way, and then it is
        // ignored.
        if (it == self.links.end() || it->second.open)
            return false;
        it->second.open = true;
        // Only now does the caller know the listener's id, which its outgoing flights need as
        // their address.
        it->second.remoteConnection = flight.fromConnection;
        it->second.lastReliableMs = _nowMs;
        event = {TransportEvent::Type::Connected, flight.connection, Channel::Reliable, {}};
        return true;
    }
    case FlightKind::Data: {
        auto it = self.links.find(flight.connection);
        // Packets already under way when the link was closed or severed end here.
        if (it == self.links.end() || !it->second.open || it->second.severed)
            return false;
        if (flight.channel == Channel::Unreliable) {
            if (flight.sequence <= it->second.lastDelivered) {
                ++_stats.overtaken;
                return false;
            }
            it->second.lastDelivered = flight.sequence;
        }
        ++_stats.delivered;
        event = {TransportEvent::Type::Received, flight.connection, flight.channel, std::move(flight.data)};
        return true;
    }
    case FlightKind::Close:
    case FlightKind::LocalDisconnect: {
        auto it = self.links.find(flight.connection);
        // Whichever closing flight comes first removes the link, so a later one finds nothing and
        // a connection reports Disconnected at most once.
        if (it == self.links.end())
            return false;
        self.links.erase(it);
        event = {TransportEvent::Type::Disconnected, flight.connection, Channel::Reliable, {}};
        return true;
    }
    }
    (void)selfIndex;
    return false;
}

bool MemoryNetwork::Poll(int endpoint, TransportEvent& event)
{
    Endpoint& self = _endpoints[static_cast<std::size_t>(endpoint)];
    // Local closes come before anything in the inbox, even flights that were due earlier.
    if (!self.ready.empty()) {
        event = std::move(self.ready.front());
        self.ready.erase(self.ready.begin());
        return true;
    }
    // The map is sorted by arrival time, so the first entry that is not yet due ends the search. A
    // flight due exactly now is delivered.
    while (!self.inbox.empty() && self.inbox.begin()->first.first <= _nowMs) {
        Flight flight = std::move(self.inbox.begin()->second);
        self.inbox.erase(self.inbox.begin());
        // Deliver may post to other endpoints (growing _endpoints is not
        // possible here, so `self` stays valid).
        if (Deliver(self, endpoint, flight, event))
            return true;
    }
    return false;
}

} // namespace Sdk::Rooms
