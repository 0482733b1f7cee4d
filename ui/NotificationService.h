#pragma once

#include <deque>
#include <string>

#include "core/CoreFwd.h"
#include "ui/INotificationService.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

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
