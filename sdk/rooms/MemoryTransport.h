#pragma once

#include "sdk/rooms/ITransport.h"
#include "sdk/rooms/RoomsFwd.h"

namespace Sdk::Rooms {

// One endpoint of a MemoryNetwork (see there). Destroying it is like the
// process dying: its peers see Disconnected after a timeout.
class MemoryTransport final : public ITransport {
public:
    ~MemoryTransport() override;
    MemoryTransport(const MemoryTransport&) = delete;
    MemoryTransport& operator=(const MemoryTransport&) = delete;

    std::int64_t NowMs() const override;
    std::optional<ConnectionId> Connect(std::string_view address) override;
    bool Poll(TransportEvent& event) override;
    bool Send(ConnectionId connection, Channel channel, std::span<const std::uint8_t> data) override;
    void Flush() override { }
    void Disconnect(ConnectionId connection) override;
    std::string PeerAddress(ConnectionId connection) const override;

private:
    friend class MemoryNetwork;
    MemoryTransport(MemoryNetwork& network, int endpoint)
        : _network(network)
        , _endpoint(endpoint)
    {
    }

    MemoryNetwork& _network;
    int _endpoint;
};

} // namespace Sdk::Rooms
