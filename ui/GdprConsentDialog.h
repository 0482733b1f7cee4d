#pragma once

#include <functional>

#include "engine/scene/Handle.h"
#include "platform/PlatformFwd.h"
#include "ui/ConsentDialog.h"
#include "ui/ConsentItem.h"
#include "ui/SimpleButton.h"

namespace CodeBase::UI {

// The first start's dialog: personalised ads (may stay off) and the general
// consent (must be on before confirm can be pressed). Confirm stores the ads
// answer as Yes or No; the consent flow then records the general consent.
class GdprConsentDialog final : public ConsentDialog {
public:
    // Authored parts.
    Engine::Handle<ConsentItem> _gdprAdsConsent;
    Engine::Handle<ConsentItem> _generalConsent;
    Engine::Handle<SimpleButton> _confirmButton;

    // Both switches start off and confirm disabled.
    ConsentDialog& Initialize(Platform::IGdprService& gdpr, std::function<void()> closeCallback);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGeneralConsentChanged();
    void ConfirmConsent();

    Platform::IGdprService* _gdpr = nullptr;
    std::function<void()> _closeCallback;
};

} // namespace CodeBase::UI
