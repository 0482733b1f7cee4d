#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Sdk::Rooms {

// Appends values in explicit little-endian order, whatever the host's order,
// so that every machine reads the same bytes back.
class ByteWriter {
public:
    void U8(std::uint8_t value) { _bytes.push_back(value); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void U64(std::uint64_t value);
    void I64(std::int64_t value) { U64(static_cast<std::uint64_t>(value)); }
    void F32(float value); // IEEE-754 bit pattern
    // A length (u16) and the UTF-8 bytes; the caller keeps within the limits.
    void String(std::string_view text);
    // A count (u16) and the 32-bit words.
    void Words(std::span<const std::uint32_t> words);

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
    std::vector<std::uint8_t> _bytes;
};

} // namespace Sdk::Rooms
