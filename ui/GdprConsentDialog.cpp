/*
 * Runs the consent dialog from its switches to the stored answer. Initialize sets the starting
 * state, the general switch's change handler turns the confirm button on and off, and confirming
 * stores the ads answer, closes the dialog and then notifies the caller.
 */
#include "ui/GdprConsentDialog.h"

#include "platform/IGdprService.h"
#include "ui/ConsentItem.h"
#include "ui/SimpleButton.h"

namespace CodeBase::UI {

ConsentDialog& GdprConsentDialog::Initialize(Platform::IGdprService& gdpr, std::function<void()> closeCallback)
{
    _gdpr = &gdpr;
    _closeCallback = std::move(closeCallback);
    if (SimpleButton* confirm = _confirmButton.Get()) {
        // Matches the general switch, which is set to off below; afterwards its change handler
        // decides.
        confirm->Disable();
        confirm->SetClickCallback([this] { ConfirmConsent(); });
    }
    if (ConsentItem* ads = _gdprAdsConsent.Get())
        ads->Initialize(false);
    if (ConsentItem* general = _generalConsent.Get())
        general->Initialize(false);
    return *this;
}

void GdprConsentDialog::OnEnable()
{
    if (ConsentItem* general = _generalConsent.Get())
        general->Changed = [this] { OnGeneralConsentChanged(); };
}

void GdprConsentDialog::OnDisable()
{
    // The handler captures this, so it is attached only while the dialog is enabled.
    if (ConsentItem* general = _generalConsent.Get())
        general->Changed = {};
}

void GdprConsentDialog::OnGeneralConsentChanged()
{
    SimpleButton* confirm = _confirmButton.Get();
    ConsentItem* general = _generalConsent.Get();
    if (!confirm || !general)
        return;
    if (general->IsGiven())
        confirm->Enable();
    else
        confirm->Disable();
}

void GdprConsentDialog::ConfirmConsent()
{
    // The button is disabled while the general consent is off; a stray click
    // (or a template without the switch) never confirms without it.
    const ConsentItem* general = _generalConsent.Get();
    if (IsClosing() || !_gdpr || !general || !general->IsGiven())
        return;
    const ConsentItem* ads = _gdprAdsConsent.Get();
    // Stored before the callback runs, so the caller can already read it. A missing ads switch
    // counts as No.
    _gdpr->SetAdsConsentState(
        ads && ads->IsGiven() ? Platform::ConsentState::Yes : Platform::ConsentState::No);
    Close();
    // Emptying the member first means the callback runs at most once.
    if (auto callback = std::exchange(_closeCallback, {}))
        callback();
}

} // namespace CodeBase::UI
