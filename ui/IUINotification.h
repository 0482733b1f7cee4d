#pragma once

#include <functional>

namespace CodeBase::UI {

// A toast made by the UI factory, hidden until shown.
class IUINotification {
public:
    virtual ~IUINotification() = default;
    // Slides the toast in, holds it, slides it out and destroys it;
    // `removedCallback` runs once, just before it is destroyed.
    virtual void Show(std::function<void()> removedCallback) = 0;
};

} // namespace CodeBase::UI
