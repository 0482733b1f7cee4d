/*
 * Limits how often events may happen for each key: KeyedRateLimiter finds or creates the key's
 * TokenBucket and asks it for a token, and it drops buckets idle past a full refill to make room
 * for new keys.
 */
#include "sdk/rooms/RateLimiter.h"

#include <algorithm>

namespace Sdk::Rooms {

bool TokenBucket::TryTake(std::int64_t nowMs)
{
    if (nowMs > _lastMs) {
        // With a burst of 5 and 10 per second, an empty bucket holds 2.5 tokens after 250 ms.
        // Fractions are kept, so frequent calls lose no refill.
        _tokens = std::min(_burst, _tokens + static_cast<double>(nowMs - _lastMs) * _perSecond / 1000.0);
        _lastMs = nowMs;
    }
    if (_tokens < 1.0)
        return false;
    _tokens -= 1.0;
    return true;
}

void KeyedRateLimiter::Prune(std::int64_t nowMs)
{
    // A bucket untouched for long enough to refill completely holds no memory
    // worth keeping: a fresh one behaves the same.
    const auto refillMs = static_cast<std::int64_t>(_burst / std::max(_perSecond, 1e-9) * 1000.0) + 1;
    std::erase_if(_buckets, [&](const auto& item) { return nowMs - item.second.lastUseMs > refillMs; });
    _lastPruneMs = nowMs;
}

bool KeyedRateLimiter::TryTake(const std::string& key, std::int64_t nowMs)
{
    if (nowMs - _lastPruneMs > 1000)
        Prune(nowMs);
    auto it = _buckets.find(key);
    if (it == _buckets.end()) {
        if (_buckets.size() >= _maxKeys) {
            Prune(nowMs);
            if (_buckets.size() >= _maxKeys)
                return false;
        }
        it = _buckets.emplace(key, Entry{TokenBucket(_burst, _perSecond, nowMs), nowMs}).first;
    }
    it->second.lastUseMs = nowMs;
    return it->second.bucket.TryTake(nowMs);
}

} // namespace Sdk::Rooms
