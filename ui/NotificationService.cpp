/*
 * Turns notification requests into toasts and runs them one at a time. Push creates the toast at
 * once and queues it; it is shown immediately only if nothing is ahead of it. Otherwise it waits
 * until the completion callback of the toast before it removes the head and shows the next.
 */
#include "ui/NotificationService.h"

#include <stdexcept>

#include "core/ILocalizationService.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "ui/IUIFactory.h"
#include "ui/IUINotification.h"

namespace CodeBase::UI {

NotificationService::NotificationService(
    IUIFactory& uiFactory, Services::Localization::ILocalizationService& localization)
    : _uiFactory(uiFactory)
    , _localization(localization)
{
}

void NotificationService::Show(const std::string& text)
{
    Push({}, text);
}

void NotificationService::PushChallengeComplete(const std::string& icon, const std::string& textKey)
{
    Push(icon, _localization.Translate(textKey));
}

void NotificationService::Push(const std::string& icon, const std::string& text)
{
    Engine::Log::Info("Notification", text);
    IUINotification* toast = nullptr;
    try {
        toast = _uiFactory.CreateIconNotification({icon, text});
    } catch (const std::logic_error& error) {
        // Before the gameplay scene's screens exist there is nowhere to show
        // it; what it announces has happened all the same.
        Engine::Log::Warning("Notification", std::string("Toast not shown: ") + error.what());
        return;
    }
    // The queue watches the toast's life through its scene object, which only the component side
    // can give. A null toast casts to null.
    auto* component = dynamic_cast<Engine::Component*>(toast);
    if (!toast || !component)
        return;
    // Dead heads must go before the emptiness test: a destroyed toast never calls back, so
    // counting it would leave the new one waiting forever.
    while (!_activeNotifications.empty() && !_activeNotifications.front().Alive())
        _activeNotifications.pop_front();
    // Taken before the push, since afterwards the queue is never empty.
    const bool showNow = _activeNotifications.empty();
    _activeNotifications.push_back({toast, Engine::MakeHandle(component->GetObject())});
    if (showNow)
        ShowHead();
}

void NotificationService::ShowHead()
{
    // Queued toasts can die while waiting. Skipping them here also ensures the raw pointer used
    // below belongs to a living object.
    while (!_activeNotifications.empty() && !_activeNotifications.front().Alive())
        _activeNotifications.pop_front();
    if (!_activeNotifications.empty())
        _activeNotifications.front().toast->Show([this] { OnNotificationRemoved(); });
}

void NotificationService::OnNotificationRemoved()
{
    if (!_activeNotifications.empty())
        _activeNotifications.pop_front();
    ShowHead();
}

} // namespace CodeBase::UI
