/*
 * Implements the seeding and the draws over one lagged state. Each draw overwrites a slot, so a
 * result depends on how many draws came before it, those made through Next included; Next(0) uses
 * one up too.
 */
#include "track/SubtractiveRandom.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace CodeBase::Logic::Track {

namespace {

// Two's-complement sums: computed on unsigned values (defined to wrap) and
// brought back to int32 (defined, modulo 2^32, since C++20).
std::int32_t WrappingSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrappingAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed)
{
    // |INT32_MIN| does not exist; that one seed takes MBIG instead.
    const std::int32_t s = seed == std::numeric_limits<std::int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    std::int32_t mj = WrappingSub(MSEED, s);
    _state[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 to 54 fills each of slots 1 to 54 once, in the order
        // 21, 42, 8 and so on.
        const int ii = (21 * i) % 55;
        _state[static_cast<std::size_t>(ii)] = mk;
        mk = WrappingSub(mj, mk);
        if (mk < 0)
            mk = WrappingAdd(mk, MBIG);
        mj = _state[static_cast<std::size_t>(ii)];
    }
    for (int round = 0; round < 4; ++round) {
        for (std::size_t i = 1; i < 56; ++i) {
            std::int32_t& value = _state[i];
            // Later slots use values already changed in this round, so the loop order is part of
            // the result.
            value = WrappingSub(value, _state[1 + (i + 30) % 55]);
            if (value < 0)
                value = WrappingAdd(value, MBIG);
        }
    }
    _inext = 0;
    // Both indices step before they are used: the first draw is S[1] - S[22], stored in S[1].
    _inextp = 21;
}

std::int32_t SubtractiveRandom::NextRaw()
{
    if (++_inext >= 56)
        _inext = 1;
    if (++_inextp >= 56)
        _inextp = 1;
    std::int32_t value
        = WrappingSub(_state[static_cast<std::size_t>(_inext)], _state[static_cast<std::size_t>(_inextp)]);
    // Left at MBIG, the draw would scale to 1 in Next and could return maxValue itself.
    if (value == MBIG)
        --value;
    if (value < 0)
        value = WrappingAdd(value, MBIG);
    _state[static_cast<std::size_t>(_inext)] = value;
    return value;
}

int SubtractiveRandom::Next(int maxValue)
{
    // Checked before drawing, so a refused call leaves the sequence where it was.
    if (maxValue < 0)
        throw std::out_of_range("maxValue: must not be negative, got " + std::to_string(maxValue));
    const double sample = static_cast<double>(NextRaw()) * (1.0 / static_cast<double>(MBIG));
    return static_cast<int>(sample * static_cast<double>(maxValue));
}

} // namespace CodeBase::Logic::Track
