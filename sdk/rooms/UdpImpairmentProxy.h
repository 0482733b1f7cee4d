#pragma once

#include "sdk/rooms/MemoryNetwork.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Sdk::Rooms {

// A UDP relay on loopback between game clients and a room server that loses,
// delays, jitters and reorders datagrams, for whole-game tests over real
// sockets. Clients connect to Address() instead of the server; each client
// gets its own upstream socket, so the server still tells them apart.
// Loopback only: Start refuses any other address. Runs on its own thread.
class UdpImpairmentProxy {
public:
    struct Stats {
        std::uint64_t forwarded = 0;
        std::uint64_t lost = 0;
        std::uint64_t reordered = 0;
        std::uint64_t refused = 0; // clients beyond the limit, queue overflow
    };

    UdpImpairmentProxy();
    ~UdpImpairmentProxy(); // stops
    UdpImpairmentProxy(const UdpImpairmentProxy&) = delete;
    UdpImpairmentProxy& operator=(const UdpImpairmentProxy&) = delete;

    // `upstream` is the server's "127.x.x.x:port"; `conditions` apply in both
    // directions, drawn from `seed`. False (logged) for a non-loopback address
    // or a port that cannot be bound.
    bool Start(const std::string& upstream, LinkConditions conditions, std::uint64_t seed = 1,
        const std::string& bindAddress = "127.0.0.1:0");
    void Stop();

    std::string Address() const; // "127.0.0.1:PORT" for the clients
    Stats GetStats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Sdk::Rooms
