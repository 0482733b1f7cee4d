#pragma once

#include "sdk/rooms/ITransport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace Sdk::Rooms {

// ENet's limits, set far below its 32 MiB defaults: nothing in the protocol
// comes near them, and a hostile peer must not make us buffer megabytes.
struct EnetLimits {
    std::size_t maxPeers = 64;
    std::size_t peersPerAddress = 16; // players behind one router still fit
    std::size_t maxPacketBytes = MaxPacketBytes;
    std::size_t maxWaitingBytes = 256 * 1024; // per peer, packets not yet delivered
    std::uint32_t timeoutMinimumMs = 3000; // a silent peer is dropped between these
    std::uint32_t timeoutMaximumMs = 8000;
    // Connection attempts per source address (listening side): a burst, then a
    // steady rate. Attempts beyond it are dropped before ENet answers them.
    double connectBurst = 8;
    double connectsPerSecond = 4;
};

// The room protocol over ENet (UDP): channel 0 reliable, channel 1 unreliable
// sequenced. One transport per thread, as ENet wants one host per thread.
class EnetTransport final : public ITransport {
public:
    // Listens on "host:port" (port 0 picks a free one). Null, with a log line,
    // when the address is bad or taken.
    static std::unique_ptr<EnetTransport> Listen(std::string_view bindAddress, const EnetLimits& limits = {});
    // A client host for outgoing connections.
    static std::unique_ptr<EnetTransport> CreateClient(const EnetLimits& limits = {});
    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    std::uint16_t Port() const; // the bound port (listening side)

    // Blocks up to timeoutMs for traffic: the pump of a server thread.
    void Wait(int timeoutMs);

    // Sees every received datagram before ENet does; true drops it. For tests
    // that lose packets on purpose.
    void SetReceiveFilter(std::function<bool(std::span<const std::uint8_t>)> filter);
    std::uint64_t ConnectAttemptsDropped() const;
    // Replaces the steady clock this transport reads (NowMs and the connect
    // limiter's refill) with `clock`, in milliseconds; an empty function puts
    // the steady clock back. For tests that move time by hand.
    void SetClock(std::function<std::int64_t()> clock);

    std::int64_t NowMs() const override;
    std::optional<ConnectionId> Connect(std::string_view address) override;
    bool Poll(TransportEvent& event) override;
    bool Send(ConnectionId connection, Channel channel, std::span<const std::uint8_t> data) override;
    void Flush() override;
    void Disconnect(ConnectionId connection) override;
    std::string PeerAddress(ConnectionId connection) const override;

private:
    struct Impl;
    explicit EnetTransport(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Sdk::Rooms
