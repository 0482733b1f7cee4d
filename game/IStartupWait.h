#pragma once

#include <string_view>

namespace CodeBase::Infrastructure {

// A start-up state that waits for a callback names it, so a start-up stuck
// in it can say what it waits for.
class IStartupWait {
public:
    virtual ~IStartupWait() = default;
    // What the state is waiting for right now; empty when it waits for
    // nothing.
    virtual std::string_view AwaitedCallback() const = 0;
    // Why start-up cannot go on from this state (the awaited callback will
    // never come); empty while it still can.
    virtual std::string_view Failure() const { return {}; }
};

} // namespace CodeBase::Infrastructure
