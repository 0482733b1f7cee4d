#pragma once

#include "sdk/rooms/ITransport.h"
#include "sdk/rooms/RoomsFwd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sdk::Rooms {

// How every link of a memory network behaves. Latency is one way.
struct LinkConditions {
    int latencyMs = 0;
    int jitterMs = 0; // each packet adds a uniform 0..jitterMs
    double loss = 0; // chance a packet is lost (reliable ones are then resent)
    double reorder = 0; // chance an unreliable packet is held back and overtaken
};

// A packet as the test filter sees it.
struct MemoryPacket {
    std::string from;
    std::string to;
    Channel channel = Channel::Unreliable;
    std::span<const std::uint8_t> data;
};

// An in-process network with a virtual clock for tests and benchmarks: the
// room server and its clients exchange packets through it, with latency,
// jitter, loss and reordering drawn from a seeded generator, so a run is the
// same every time. Time only moves when Advance is called.
//
// Reliable packets keep their order and are never lost (a "lost" one arrives
// one resend later). Unreliable packets may be lost; jitter keeps them in
// order, and a reordered one (held back) is dropped on arrival because a newer
// packet of its link came first, as the real transport's sequencing does.
//
// The network must outlive its endpoints. Single-threaded.
class MemoryNetwork {
public:
    explicit MemoryNetwork(std::uint64_t seed = 1);
    ~MemoryNetwork();
    MemoryNetwork(const MemoryNetwork&) = delete;
    MemoryNetwork& operator=(const MemoryNetwork&) = delete;

    std::int64_t NowMs() const { return _nowMs; }
    void Advance(std::int64_t ms) { _nowMs += ms; }

    void SetConditions(const LinkConditions& conditions) { _conditions = conditions; }
    const LinkConditions& Conditions() const { return _conditions; }

    // An endpoint that accepts connections made to `address`.
    std::unique_ptr<MemoryTransport> Listen(std::string address);
    // An endpoint that connects out; `address` is what its peers see (several
    // endpoints may share one, as machines behind one router do).
    std::unique_ptr<MemoryTransport> CreateClient(std::string address);

    // Sees every unreliable packet when it is sent; returning true drops it.
    using Filter = std::function<bool(const MemoryPacket&)>;
    void SetFilter(Filter filter) { _filter = std::move(filter); }

    // Cuts every connection of the endpoints with this address as a pulled
    // cable would: packets vanish, and both sides see Disconnected after
    // `timeoutMs`.
    void Sever(std::string_view address, int timeoutMs = 1000);

    struct Stats {
        std::uint64_t sent = 0;
        std::uint64_t delivered = 0;
        std::uint64_t lost = 0; // unreliable packets lost or filtered
        std::uint64_t resent = 0; // reliable packets delayed by a simulated loss
        std::uint64_t overtaken = 0; // unreliable packets dropped for arriving late
    };
    const Stats& GetStats() const { return _stats; }

private:
    friend class MemoryTransport;

    enum class FlightKind : std::uint8_t { ConnectAttempt, ConnectAccept, Data, Close, LocalDisconnect };
    struct Flight {
        FlightKind kind = FlightKind::Data;
        ConnectionId connection = 0; // the receiver's id (ConnectAttempt: the sender's)
        int fromEndpoint = -1;
        ConnectionId fromConnection = 0;
        Channel channel = Channel::Reliable;
        std::uint64_t sequence = 0;
        std::vector<std::uint8_t> data;
    };
    struct Link {
        int remoteEndpoint = -1;
        ConnectionId remoteConnection = 0;
        bool open = false;
        bool severed = false;
        std::int64_t lastReliableMs = 0;
        std::int64_t lastUnreliableMs = 0;
        std::uint64_t nextSequence = 1;
        std::uint64_t lastDelivered = 0;
    };
    struct Endpoint {
        std::string address;
        bool listening = false;
        bool alive = true;
        ConnectionId nextConnection = 1;
        std::map<ConnectionId, Link> links;
        std::map<std::pair<std::int64_t, std::uint64_t>, Flight> inbox;
        std::vector<TransportEvent> ready;
    };

    std::unique_ptr<MemoryTransport> AddEndpoint(std::string address, bool listening);
    void RemoveEndpoint(int endpoint);
    void Post(int toEndpoint, std::int64_t atMs, Flight flight);
    std::int64_t OneWayDelay();
    double Uniform();

    std::optional<ConnectionId> Connect(int endpoint, std::string_view address);
    bool Poll(int endpoint, TransportEvent& event);
    bool Send(int endpoint, ConnectionId connection, Channel channel, std::span<const std::uint8_t> data);
    void Disconnect(int endpoint, ConnectionId connection);
    std::string PeerAddress(int endpoint, ConnectionId connection) const;
    bool Deliver(Endpoint& self, int selfIndex, Flight& flight, TransportEvent& event);

    std::int64_t _nowMs = 0;
    std::uint64_t _rng;
    std::uint64_t _order = 0;
    LinkConditions _conditions;
    Filter _filter;
    Stats _stats;
    std::vector<Endpoint> _endpoints;
};

} // namespace Sdk::Rooms
