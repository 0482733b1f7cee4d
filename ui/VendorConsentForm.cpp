/*
 * Shows or hides a form by polling the consent platform: Update compares whether the platform
 * awaits the player with what was last shown and acts only on a change. The two buttons send their
 * answer through Answer, which does not touch the screen; the next Update sees that the wait is
 * over and hides it. Until Construct supplies the platform, Update counts as not waiting.
 */
#include "ui/VendorConsentForm.h"

#include "core/ILocalizationService.h"
#include "sdk/consent/ConsentPlatform.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

void VendorConsentForm::Construct(
    Sdk::Consent::ConsentPlatform& platform, Services::Localization::ILocalizationService& localization)
{
    _platform = &platform;
    _localization = &localization;
    LocalizedLabels::Bind(*GetObject(), localization);
    if (SimpleButton* accept = _acceptButton.Get())
        accept->SetClickCallback([this] { Answer(true); });
    if (SimpleButton* reject = _rejectButton.Get())
        reject->SetClickCallback([this] { Answer(false); });
    if (Engine::Object* screen = _screen.Get())
        screen->SetActive(false);
}

void VendorConsentForm::Update()
{
    const bool waiting = _platform && _platform->IsAwaitingPlayer();
    // Title and fitting are thus done once per showing and not in every frame.
    if (waiting == _shown)
        return;
    _shown = waiting;
    Engine::Object* screen = _screen.Get();
    if (!screen)
        return;
    screen->SetActive(waiting);
    if (!waiting)
        return;
    if (Engine::Text* title = _titleLabel.Get())
        title->SetText(_localization->Translate(
            _platform->ShowingFormKind() == "privacy options form" ? "cmp.options.title" : "cmp.title"));
    // Comes after the activation and the new title, since the fit depends on the text and inactive
    // labels keep their size.
    FittedTexts::Fit(*screen);
}

void VendorConsentForm::Answer(bool accept)
{
    // The screen stays up until the next Update, so a second tap may arrive after the answer was
    // given; it is dropped here.
    if (_platform && _platform->IsAwaitingPlayer())
        _platform->AnswerShowingForm(
            accept ? Sdk::Consent::FormAnswer::AcceptAll : Sdk::Consent::FormAnswer::RejectAll);
}

} // namespace CodeBase::UI
