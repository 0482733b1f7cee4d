#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace Sdk::Rooms {

// A token bucket: up to `burst` events at once, then `perSecond` on average.
// Time is whatever millisecond clock the caller passes, so tests drive it.
class TokenBucket {
public:
    TokenBucket() = default;
    TokenBucket(double burst, double perSecond, std::int64_t nowMs)
        : _burst(burst)
        , _perSecond(perSecond)
        , _tokens(burst)
        , _lastMs(nowMs)
    {
    }

    // Takes one token when there is one.
    bool TryTake(std::int64_t nowMs);

private:
    double _burst = 1;
    double _perSecond = 1;
    double _tokens = 1;
    std::int64_t _lastMs = 0;
};

// One bucket per key (an address). Buckets that have refilled are forgotten,
// so spoofed source addresses cannot grow the table without bound beyond
// `maxKeys`; when it is full, unknown keys are refused until it drains.
class KeyedRateLimiter {
public:
    KeyedRateLimiter(double burst, double perSecond, std::size_t maxKeys = 4096)
        : _burst(burst)
        , _perSecond(perSecond)
        , _maxKeys(maxKeys)
    {
    }

    bool TryTake(const std::string& key, std::int64_t nowMs);
    std::size_t Keys() const { return _buckets.size(); }

private:
    struct Entry {
        TokenBucket bucket;
        std::int64_t lastUseMs = 0;
    };
    void Prune(std::int64_t nowMs);

    double _burst;
    double _perSecond;
    std::size_t _maxKeys;
    std::int64_t _lastPruneMs = 0;
    std::unordered_map<std::string, Entry> _buckets;
};

} // namespace Sdk::Rooms
