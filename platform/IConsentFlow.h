#pragma once

#include <functional>

namespace CodeBase::Platform {

// The consent dialogs in their order.
class IConsentFlow {
public:
    virtual ~IConsentFlow() = default;
    // Shows what the player still has to answer, then calls onCompleted.
    virtual void Run(std::function<void()> onCompleted) = 0;
    virtual void DisplaySettingsDialog(std::function<void()> closeCallback) = 0;
};

} // namespace CodeBase::Platform
