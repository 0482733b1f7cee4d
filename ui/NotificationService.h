#pragma once

#include <deque>
#include <string>

#include "core/CoreFwd.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "ui/INotificationService.h"
#include "ui/UIFwd.h"

namespace CodeBase::UI {

// Shows toasts in the order they were pushed: the head of the queue is the
// toast on screen, and its removal shows the next. A toast destroyed with
// its scene before its run ended is dropped at the next push, so one lost
// toast never holds back the ones after it.
class NotificationService final : public INotificationService {
public:
    // Both outlive the service.
    NotificationService(IUIFactory& uiFactory, Services::Localization::ILocalizationService& localization);

    void Show(const std::string& text) override;
    void PushChallengeComplete(const std::string& icon, const std::string& textKey) override;

    // Toasts queued, the one on screen included.
    std::size_t QueuedCount() const { return _activeNotifications.size(); }

private:
    struct Queued {
        IUINotification* toast;
        Engine::Handle<Engine::Object> object;
        bool Alive() const { return object.Get() != nullptr; }
    };
    void Push(const std::string& icon, const std::string& text);
    void OnNotificationRemoved();
    void ShowHead();

    IUIFactory& _uiFactory;
    std::deque<Queued> _activeNotifications;
    Services::Localization::ILocalizationService& _localization;
};

} // namespace CodeBase::UI
