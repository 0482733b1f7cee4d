#include "engine/base/DelayedCalls.h"

#include <limits>

namespace Engine {

void DelayedCalls::Schedule(double delaySeconds, bool immediate, std::function<void()> call)
{
    if (immediate) {
        call();
        return;
    }
    // A delay that is not a number would never come due, and the caller would
    // wait for ever; treat it as "as soon as possible".
    if (!(delaySeconds >= 0.0) || delaySeconds == std::numeric_limits<double>::infinity())
        delaySeconds = 0.0;
    _pending.push_back({delaySeconds, std::move(call)});
}

void DelayedCalls::Update(double deltaSeconds)
{
    if (!(deltaSeconds > 0.0))
        deltaSeconds = 0.0;
    // A tolerance, so that delays summed from frame times land on the frame
    // a person would expect rather than one later.
    constexpr double Tolerance = 1e-9;
    std::vector<std::function<void()>> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        it->remaining -= deltaSeconds;
        if (it->remaining <= Tolerance) {
            due.push_back(std::move(it->call));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& call : due)
        call();
}

} // namespace Engine
