#pragma once

#include <cstdint>

namespace Engine {

// The game's seedable pseudo-random generator. The same seed gives the same
// draws on every machine, compiler and build, because everything is exact
// 32-bit integer arithmetic and the float draws are exact conversions of
// integers:
//
//   seeding   the 32-bit seed, as an unsigned number, goes through SplitMix64
//             (x += 0x9E3779B97F4A7C15; z = x; z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
//             z = (z ^ z >> 27) * 0x94D049BB133111EB; z ^= z >> 31) twice; the
//             two 64-bit outputs, low word first, fill the state s0..s3.
//   stepping  Marsaglia's xorshift128: t = s0 ^ (s0 << 11); s0 = s1; s1 = s2;
//             s2 = s3; s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8); the draw is s3.
//   integers  Range(min, max) maps a draw onto the span by the 64-bit product
//             draw * span >> 32, redrawing the few values that would make the
//             result uneven (Lemire's method), so every integer is equally likely.
//   floats    Value() is (draw >> 9) / 8388607: one of 2^23 evenly spaced
//             floats from 0 to 1, both ends included.
//
// Not thread-safe. There is no process-wide instance: whoever needs
// reproducible draws owns a generator (the game one, each track plan its own).
class Random {
public:
    struct State {
        std::uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    explicit Random(int seed = 0) { InitState(seed); }

    // Restarts the sequence of seed.
    void InitState(int seed);

    // An integer with minInclusive <= n < maxExclusive, each equally likely;
    // minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // A float between the bounds, both included; the bounds may come in
    // either order.
    float Range(float minInclusive, float maxInclusive);
    // A float in 0..1, both ends included.
    float Value();
    // The next raw 32-bit draw.
    std::uint32_t NextUInt();

    // The whole generator state, to save and later resume the same sequence.
    State GetState() const { return _state; }
    // Resumes from a saved state. An all-zero state (which xorshift never
    // leaves) is refused and replaced by the state of seed 0.
    void SetState(State state);

private:
    State _state;
};

} // namespace Engine
