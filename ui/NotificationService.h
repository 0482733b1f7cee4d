#pragma once

#include <deque>
#include <string>

#include "ui/INotificationService.h"

namespace CodeBase::Services::Localization {
class ILocalizationService;
}

namespace CodeBase::UI {

class IUIFactory;

// Keeps the toasts asked for, oldest first, and logs each. Showing them on
// screen comes with the toast screens.
class NotificationService final : public INotificationService {
public:
    static constexpr std::size_t MaxQueued = 16;

    NotificationService(IUIFactory& uiFactory, Services::Localization::ILocalizationService& localization);

    void Show(const std::string& text) override;
    void PushChallengeComplete(const std::string& icon, const std::string& textKey) override;
    const std::deque<std::string>& Queued() const { return _queue; }

private:
    IUIFactory& _uiFactory;
    Services::Localization::ILocalizationService& _localization;
    std::deque<std::string> _queue;
};

} // namespace CodeBase::UI
