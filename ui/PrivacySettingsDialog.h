#pragma once

#include <functional>

#include "engine/scene/Handle.h"
#include "platform/PlatformFwd.h"
#include "ui/ConsentDialog.h"
#include "ui/ConsentItem.h"
#include "ui/SimpleButton.h"

namespace CodeBase::UI {

// The privacy settings of the game's own regime, opened from the settings
// menu: the personalised-ads switch, starting from the stored answer. It
// closes only through confirm, which stores the answer again (and so tells
// the ads and analytics services again) even when it did not change.
class PrivacySettingsDialog final : public ConsentDialog {
public:
    // Authored parts.
    Engine::Handle<ConsentItem> _gdprAdsConsent;
    Engine::Handle<SimpleButton> _confirmButton;

    ConsentDialog& Initialize(Platform::IGdprService& gdpr, std::function<void()> closeCallback);

private:
    void ConfirmConsent();

    Platform::IGdprService* _gdpr = nullptr;
    std::function<void()> _closeCallback;
};

} // namespace CodeBase::UI
