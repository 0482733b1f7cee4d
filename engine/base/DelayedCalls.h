#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace Engine {

// Callbacks due after a delay of pumped time. Services that answer "later"
// (the vendor stand-ins, for one) queue their replies here and deliver them
// from the owner's per-frame Update, so every answer arrives on the main
// thread between frames and never inside the call that asked for it.
class DelayedCalls {
public:
    // Runs `call` at once when `immediate`; otherwise from the first Update by
    // which `delaySeconds` of pumped time have passed (0, negative, NaN or
    // infinite: the next Update).
    void Schedule(double delaySeconds, bool immediate, std::function<void()> call);
    void Schedule(double delaySeconds, std::function<void()> call) { Schedule(delaySeconds, false, std::move(call)); }

    // Advances the delays by `deltaSeconds` (negative or NaN counts as 0) and
    // runs what is due, oldest first. A call scheduled from inside a due call
    // waits for the next Update, so one Update never loops.
    void Update(double deltaSeconds);

    std::size_t Pending() const { return _pending.size(); }
    void Clear() { _pending.clear(); }

private:
    struct Entry {
        double remaining;
        std::function<void()> call;
    };
    std::vector<Entry> _pending;
};

} // namespace Engine
