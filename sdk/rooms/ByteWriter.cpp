/*
 * Appends numbers low byte first and gives text and word lists a 16-bit length in front, so a
 * reader knows how much follows.
 */
#include "sdk/rooms/ByteWriter.h"

#include <bit>
#include <stdexcept>

namespace Sdk::Rooms {

void ByteWriter::U16(std::uint16_t value)
{
    _bytes.push_back(static_cast<std::uint8_t>(value));
    _bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::U32(std::uint32_t value)
{
    // 0x12345678 is appended as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8)
        _bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::U64(std::uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8)
        _bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

void ByteWriter::F32(float value)
{
    U32(std::bit_cast<std::uint32_t>(value));
}

void ByteWriter::String(std::string_view text)
{
    // A longer size would be cut to 16 bits, 65536 becoming 0. The check comes before the first
    // append, so a throw leaves the buffer unchanged.
    if (text.size() > 0xFFFF)
        throw std::length_error("ByteWriter::String: text longer than 65535 bytes");
    U16(static_cast<std::uint16_t>(text.size()));
    _bytes.insert(_bytes.end(), text.begin(), text.end());
}

void ByteWriter::Words(std::span<const std::uint32_t> words)
{
    if (words.size() > 0xFFFF)
        throw std::length_error("ByteWriter::Words: more than 65535 words");
    U16(static_cast<std::uint16_t>(words.size()));
    for (std::uint32_t word : words)
        U32(word);
}

} // namespace Sdk::Rooms
