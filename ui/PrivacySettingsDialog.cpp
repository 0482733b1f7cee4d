/*
 * Shows the stored ads answer and writes it back on confirm. Initialize connects the button to
 * ConfirmConsent, which stores the answer, closes the dialog and then reports to the caller.
 */
#include "ui/PrivacySettingsDialog.h"

#include "platform/IGdprService.h"
#include "ui/ConsentItem.h"
#include "ui/SimpleButton.h"

namespace CodeBase::UI {

ConsentDialog& PrivacySettingsDialog::Initialize(Platform::IGdprService& gdpr, std::function<void()> closeCallback)
{
    _gdpr = &gdpr;
    _closeCallback = std::move(closeCallback);
    if (SimpleButton* confirm = _confirmButton.Get())
        confirm->SetClickCallback([this] { ConfirmConsent(); });
    // Any state other than Yes starts the switch off.
    if (ConsentItem* ads = _gdprAdsConsent.Get())
        ads->Initialize(gdpr.AdsConsentState() == Platform::ConsentState::Yes);
    return *this;
}

void PrivacySettingsDialog::ConfirmConsent()
{
    // A second click while the dialog is closing must not store or report again.
    if (IsClosing() || !_gdpr)
        return;
    const ConsentItem* ads = _gdprAdsConsent.Get();
    // A missing switch counts as No.
    _gdpr->SetAdsConsentState(
        ads && ads->IsGiven() ? Platform::ConsentState::Yes : Platform::ConsentState::No);
    Close();
    if (auto callback = std::exchange(_closeCallback, {}))
        callback();
}

} // namespace CodeBase::UI
