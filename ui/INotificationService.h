#pragma once

#include <string>

#include "core/IService.h"

namespace CodeBase::UI {

// Toasts, one after another: each shows once every toast pushed before it
// has gone, never two at a time.
class INotificationService : public Infrastructure::Services::IService {
public:
    // Queues a toast with a text as it stands.
    virtual void Show(const std::string& text) = 0;
    // Queues the toast of a completed challenge: its icon (a sprite's
    // resource path, may be empty) and the translation of its text key.
    virtual void PushChallengeComplete(const std::string& icon, const std::string& textKey) = 0;
};

} // namespace CodeBase::UI
