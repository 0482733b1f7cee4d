#pragma once

#include <functional>

namespace CodeBase::Platform {

// The store's review card.
class IAppReviewProvider {
public:
    virtual ~IAppReviewProvider() = default;
    // promptShownCallback runs after a card has been shown and handled.
    virtual void Initialize(std::function<void()> promptShownCallback) = 0;
    // Prepares the card (nothing when one is prepared already).
    virtual void LoadPrompt() = 0;
    // Shows the prepared card; nothing when none is prepared.
    virtual void ShowPrompt() = 0;
};

} // namespace CodeBase::Platform
