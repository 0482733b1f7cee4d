#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk::Rooms {

// One side's handle of a connection, valid until its Disconnected event.
using ConnectionId = std::uint32_t;

// Packets above this size are refused on both transports; the protocol's
// largest message (a spawn with eight full blocks) stays well below it.
inline constexpr std::size_t MaxPacketBytes = 16 * 1024;

// Reliable: ordered, resent until acknowledged (control, spawns, calls, rare
// words). Unreliable: sequenced, so a late packet is dropped rather than
// delivered after a newer one (poses and other frequent block writes).
enum class Channel : std::uint8_t { Reliable = 0, Unreliable = 1 };

struct TransportEvent {
    enum class Type : std::uint8_t { Connected, Disconnected, Received };
    Type type = Type::Received;
    ConnectionId connection = 0;
    Channel channel = Channel::Reliable;
    std::vector<std::uint8_t> data; // Received only
};

// The datagram layer under the room protocol: ENet over UDP, or the in-memory
// network of the tests. The room client and server see only this, so the same
// logic runs over both. One transport is used from one thread.
class ITransport {
public:
    virtual ~ITransport() = default;

    // Milliseconds on this transport's clock (real or virtual); the protocol's
    // timers, tick clock and rate limits all read this.
    virtual std::int64_t NowMs() const = 0;

    // Starts a connection to "host:port" (or a memory address). A Connected
    // event follows, or Disconnected when it cannot be made. Empty when the
    // address cannot be used at all.
    virtual std::optional<ConnectionId> Connect(std::string_view address) = 0;

    // Pumps the transport and hands out the next event; false when none is
    // waiting.
    virtual bool Poll(TransportEvent& event) = 0;

    // Queues one packet; false when the connection is unknown or the packet is
    // refused (over the size limit).
    virtual bool Send(ConnectionId connection, Channel channel, std::span<const std::uint8_t> data) = 0;

    // Sends what is queued now instead of at the next Poll.
    virtual void Flush() = 0;

    // Closes after the queued reliable data; a Disconnected event follows on
    // this side as well.
    virtual void Disconnect(ConnectionId connection) = 0;

    // The peer's address without the port; rate limits are kept per address.
    virtual std::string PeerAddress(ConnectionId connection) const = 0;
};

} // namespace Sdk::Rooms
