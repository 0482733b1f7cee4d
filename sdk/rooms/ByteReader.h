#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Sdk::Rooms {

// Reads what ByteWriter wrote, from untrusted bytes. Every read checks the
// remaining length; the first read that does not fit (or exceeds its limit)
// marks the reader failed, returns a zero value, and every later read fails
// too, so a decoder can read a whole message and check Ok() once at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes)
        : _bytes(bytes)
    {
    }

    std::uint8_t U8();
    bool Bool(); // fails unless the byte is 0 or 1
    std::uint16_t U16();
    std::uint32_t U32();
    std::uint64_t U64();
    std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
    float F32();
    // Fails when the length exceeds maxBytes or the bytes run out.
    std::string String(std::size_t maxBytes);
    // Fails when the count exceeds maxWords or the bytes run out.
    std::vector<std::uint32_t> Words(std::size_t maxWords);

    // Marks the reader failed (a decoder found a value out of range).
    void Fail() { _failed = true; }
    bool Ok() const { return !_failed; }
    // True when nothing failed and every byte was consumed: decoders accept a
    // message only then, so trailing junk is as malformed as a short message.
    bool Done() const { return !_failed && _offset == _bytes.size(); }
    std::size_t Remaining() const { return _failed ? 0 : _bytes.size() - _offset; }

private:
    bool Take(std::size_t count);

    std::span<const std::uint8_t> _bytes;
    std::size_t _offset = 0;
    bool _failed = false;
};

} // namespace Sdk::Rooms
