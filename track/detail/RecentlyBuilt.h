#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace CodeBase::Logic::Track::detail {

// The last few values built, by key, the one asked for latest first: what
// copies of one part lay alike is laid once for the few keys in use, and the
// one asked for longest ago makes room past `kept`.
template <typename Key, typename Value> class RecentlyBuilt {
public:
    explicit RecentlyBuilt(std::size_t kept)
        : _kept(std::max<std::size_t>(kept, 1))
    {
    }

    // The value kept for `key`, or the one `build` makes for it.
    const Value& For(const Key& key, const std::function<Value()>& build)
    {
        const auto kept
            = std::find_if(_entries.begin(), _entries.end(), [&key](const auto& e) { return e.first == key; });
        if (kept == _entries.end()) {
            Value built = build();
            if (_entries.size() >= _kept)
                _entries.pop_back();
            _entries.insert(_entries.begin(), {key, std::move(built)});
        } else {
            std::rotate(_entries.begin(), kept, kept + 1);
        }
        return _entries.front().second;
    }

private:
    std::size_t _kept;
    std::vector<std::pair<Key, Value>> _entries;
};

} // namespace CodeBase::Logic::Track::detail
