#include "ui/NotificationService.h"

#include "core/ILocalizationService.h"
#include "engine/base/Log.h"

namespace CodeBase::UI {

NotificationService::NotificationService(
    IUIFactory& uiFactory, Services::Localization::ILocalizationService& localization)
    : _uiFactory(uiFactory)
    , _localization(localization)
{
}

void NotificationService::Show(const std::string& text)
{
    Engine::Log::Info("Notification", text);
    _queue.push_back(text);
    // Nothing takes toasts off the screen yet; keep the queue bounded.
    while (_queue.size() > MaxQueued)
        _queue.pop_front();
}

void NotificationService::PushChallengeComplete(const std::string&, const std::string& textKey)
{
    Show(_localization.Translate(textKey));
}

} // namespace CodeBase::UI
