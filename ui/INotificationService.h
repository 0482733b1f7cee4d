#pragma once

#include <string>

#include "core/IService.h"

namespace CodeBase::UI {

// Queued toasts.
class INotificationService : public Infrastructure::Services::IService {
public:
    // Queues a toast with a text as it stands.
    virtual void Show(const std::string& text) = 0;
    // Queues the toast of a completed challenge: its icon (a resource path)
    // and the translation of its text key.
    virtual void PushChallengeComplete(const std::string& icon, const std::string& textKey) = 0;
};

} // namespace CodeBase::UI
