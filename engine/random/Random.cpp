#include "engine/random/Random.h"

// Fused multiply-add would round the float draws differently on machines that
// have it; keep every product and sum rounded on its own. GCC already does so
// in ISO mode (-std=c++20 implies -ffp-contract=off); Clang needs telling.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace Engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x)
{
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void Random::InitState(int seed)
{
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    _state = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
        static_cast<std::uint32_t>(b >> 32)};
    if (_state == State{}) // SplitMix64 is a bijection, so this needs two zero outputs in a row; be safe anyway
        _state.s3 = 1;
}

void Random::SetState(State state)
{
    if (state == State{}) {
        InitState(0);
        return;
    }
    _state = state;
}

std::uint32_t Random::NextUInt()
{
    std::uint32_t t = _state.s0 ^ (_state.s0 << 11);
    _state.s0 = _state.s1;
    _state.s1 = _state.s2;
    _state.s2 = _state.s3;
    _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t ^ (t >> 8);
    return _state.s3;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The span fits 32 unsigned bits even for INT_MIN..INT_MAX.
    const std::uint32_t span
        = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - static_cast<std::int64_t>(minInclusive));
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(product >> 32));
}

float Random::Value()
{
    return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

float Random::Range(float minInclusive, float maxInclusive)
{
    const float t = Value();
    // The weighted form lands exactly on each bound at t = 0 and t = 1; the
    // clamp keeps rounding in between from stepping outside.
    float result = minInclusive * (1.0f - t) + maxInclusive * t;
    const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    if (result < lo)
        result = lo;
    if (result > hi)
        result = hi;
    return result;
}

} // namespace Engine
