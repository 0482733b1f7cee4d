/*
 * Decodes little-endian values from a byte span. Each fixed-size read asks Take for its bytes
 * before touching them, and a refusal sets _failed for good, so later reads return zero values
 * without moving _offset.
 */
#include "sdk/rooms/ByteReader.h"

#include <bit>

namespace Sdk::Rooms {

bool ByteReader::Take(std::size_t count)
{
    // _offset never passes the size, so the subtraction cannot wrap, whereas adding a large count
    // to _offset could.
    if (_failed || count > _bytes.size() - _offset) {
        _failed = true;
        return false;
    }
    return true;
}

std::uint8_t ByteReader::U8()
{
    if (!Take(1))
        return 0;
    return _bytes[_offset++];
}

bool ByteReader::Bool()
{
    const std::uint8_t value = U8();
    if (value > 1)
        _failed = true;
    return value == 1;
}

std::uint16_t ByteReader::U16()
{
    if (!Take(2))
        return 0;
    const auto value = static_cast<std::uint16_t>(_bytes[_offset] | (_bytes[_offset + 1] << 8));
    _offset += 2;
    return value;
}

std::uint32_t ByteReader::U32()
{
    if (!Take(4))
        return 0;
    std::uint32_t value = 0;
    // Starts at the last byte, the most significant: 78 56 34 12 gives 0x12345678.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | _bytes[_offset + static_cast<std::size_t>(i)];
    _offset += 4;
    return value;
}

std::uint64_t ByteReader::U64()
{
    if (!Take(8))
        return 0;
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | _bytes[_offset + static_cast<std::size_t>(i)];
    _offset += 8;
    return value;
}

float ByteReader::F32()
{
    return std::bit_cast<float>(U32());
}

std::string ByteReader::String(std::size_t maxBytes)
{
    const std::size_t length = U16();
    if (length > maxBytes)
        _failed = true;
    if (!Take(length))
        return {};
    std::string text(reinterpret_cast<const char*>(_bytes.data() + _offset), length);
    _offset += length;
    return text;
}

std::vector<std::uint32_t> ByteReader::Words(std::size_t maxWords)
{
    // The count is at most 65535, so count * 4 cannot overflow, and the length is checked before
    // the vector is allocated.
    const std::size_t count = U16();
    if (count > maxWords)
        _failed = true;
    if (!Take(count * 4))
        return {};
    std::vector<std::uint32_t> words(count);
    for (auto& word : words)
        word = U32();
    return words;
}

} // namespace Sdk::Rooms
