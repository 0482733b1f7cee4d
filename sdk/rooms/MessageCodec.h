#pragma once

#include "sdk/rooms/Messages.h"

#include <cstdint>
#include <span>
#include <vector>

// Turns the protocol's messages into packets and back. Decoding takes hostile
// bytes: a short, long or out-of-range packet is reported, never trusted, and
// nothing is allocated beyond the limits in Messages.h.
namespace Sdk::Rooms::Wire {

enum class DecodeStatus : std::uint8_t {
    Ok,
    Malformed, // truncated, trailing bytes, unknown type, value out of range
    WrongVersion, // well-formed header of another wire version
};

std::vector<std::uint8_t> Encode(const ClientMessage& message);
std::vector<std::uint8_t> Encode(const ServerMessage& message);

// `out` holds the message only when Ok is returned.
DecodeStatus Decode(std::span<const std::uint8_t> packet, ClientMessage& out);
DecodeStatus Decode(std::span<const std::uint8_t> packet, ServerMessage& out);

// The type byte of any packet with at least a header (0 for shorter ones); the
// server uses it to answer a join of another wire version.
std::uint8_t PacketType(std::span<const std::uint8_t> packet);
inline constexpr std::uint8_t JoinType = 1; // Join's type byte in every version

} // namespace Sdk::Rooms::Wire
