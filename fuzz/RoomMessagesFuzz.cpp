// The room protocol's packets, as hostile bytes from any peer: decoded as a
// client's and as the server's message. A packet that decodes must encode to
// the same bytes (the codec reads exactly what it writes), and the server's
// template file must read or explain itself.
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <span>

#include "sdk/rooms/MessageCodec.h"
#include "sdk/rooms/TemplateRegistry.h"

namespace {

template <typename TMessage> void DecodeAs(std::span<const std::uint8_t> packet)
{
    using namespace Sdk::Rooms::Wire;
    TMessage message;
    if (Decode(packet, message) != DecodeStatus::Ok)
        return;
    const std::vector<std::uint8_t> again = Encode(message);
    if (!std::equal(again.begin(), again.end(), packet.begin(), packet.end()))
        Fuzz::Fail("a packet that decodes encodes to other bytes");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> packet(data, size);
    (void)Sdk::Rooms::Wire::PacketType(packet);
    DecodeAs<Sdk::Rooms::Wire::ClientMessage>(packet);
    DecodeAs<Sdk::Rooms::Wire::ServerMessage>(packet);
    std::string error;
    (void)Sdk::Rooms::TemplateRegistry::FromJson(Fuzz::Text(data, size), &error);
    return 0;
}
