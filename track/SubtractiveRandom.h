#pragma once

#include <array>
#include <cstdint>

namespace CodeBase::Logic::Track {

// The Port plan's own pseudo-random generator: a subtractive generator after
// Knuth (lagged Fibonacci, lags 55 and 24), seeded from an integer. The Port
// tracks of every race come from it, so online rooms on different devices
// build the same track; it is independent of the game's Engine::Random, and
// every draw here is exact integer arithmetic (the one double product in Next
// is exact IEEE arithmetic), identical on every machine.
//
//   seeding   s = MBIG for the seed -2^31, else |seed|; mj = MSEED - s;
//             S[55] = mj; mk = 1; for i = 1..54: ii = 21 i mod 55; S[ii] = mk;
//             mk = mj - mk (+ MBIG when negative); mj = S[ii]. Then four
//             rounds of, for i = 1..55, S[i] -= S[1 + (i + 30) mod 55]
//             (+ MBIG when negative). inext = 0, inextp = 21.
//   raw draw  inext, inextp step on (56 -> 1); v = S[inext] - S[inextp];
//             MBIG becomes MBIG - 1; a negative v gets MBIG added; S[inext] = v.
//   Next(n)   (raw * (1.0 / MBIG)) * n in doubles, truncated towards zero.
//
// The state is 55 signed 32-bit numbers whose sums wrap around on overflow
// (a seed near the int limit makes S[55] negative and the first differences
// overflow). The wrap is done on unsigned values, where it is defined.
class SubtractiveRandom {
public:
    static constexpr std::int32_t MBIG = 2147483647;
    static constexpr std::int32_t MSEED = 161803398;

    explicit SubtractiveRandom(std::int32_t seed);

    // The next raw draw, 0 <= v < MBIG.
    std::int32_t NextRaw();
    // A draw with 0 <= result < maxValue (0 when maxValue is 0). Throws
    // std::out_of_range for a negative maxValue.
    int Next(int maxValue);

private:
    std::array<std::int32_t, 56> _state{}; // S[1]..S[55]; S[0] is unused
    int _inext = 0;
    int _inextp = 21;
};

} // namespace CodeBase::Logic::Track
