/*
 * Forwards transport calls to the MemoryNetwork, adding this endpoint's index so the network knows
 * who is asking. Connections, queues and the clock live in the network, which is why even the
 * destructor calls into it and needs it still alive.
 */
#include "sdk/rooms/MemoryTransport.h"

#include "sdk/rooms/MemoryNetwork.h"

namespace Sdk::Rooms {

MemoryTransport::~MemoryTransport()
{
    _network.RemoveEndpoint(_endpoint);
}

std::int64_t MemoryTransport::NowMs() const
{
    return _network.NowMs();
}

std::optional<ConnectionId> MemoryTransport::Connect(std::string_view address)
{
    return _network.Connect(_endpoint, address);
}

bool MemoryTransport::Poll(TransportEvent& event)
{
    return _network.Poll(_endpoint, event);
}

bool MemoryTransport::Send(ConnectionId connection, Channel channel, std::span<const std::uint8_t> data)
{
    return _network.Send(_endpoint, connection, channel, data);
}

void MemoryTransport::Disconnect(ConnectionId connection)
{
    _network.Disconnect(_endpoint, connection);
}

std::string MemoryTransport::PeerAddress(ConnectionId connection) const
{
    return _network.PeerAddress(_endpoint, connection);
}

} // namespace Sdk::Rooms
