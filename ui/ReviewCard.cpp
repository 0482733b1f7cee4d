/*
 * Mirrors the review manager's waiting state onto the card's screen by polling it each Update. The
 * buttons only tell the manager to close; the screen goes away when a later Update sees that
 * nothing waits.
 */
#include "ui/ReviewCard.h"

#include "sdk/review/ReviewManager.h"
#include "ui/FittedTexts.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::UI {

void ReviewCard::Construct(Sdk::Review::ReviewManager& manager, Services::Localization::ILocalizationService& localization)
{
    _manager = &manager;
    LocalizedLabels::Bind(*GetObject(), localization);
    auto close = [this] {
        if (_manager)
            _manager->CloseShowingCard();
    };
    if (SimpleButton* submit = _submitButton.Get())
        submit->SetClickCallback(close);
    if (SimpleButton* later = _laterButton.Get())
        later->SetClickCallback(close);
    if (Engine::Object* screen = _screen.Get())
        screen->SetActive(false);
}

void ReviewCard::Update()
{
    const bool waiting = _manager && _manager->IsAwaitingPlayer();
    // Only a change goes further, so the texts are fitted once per showing, not every frame.
    if (waiting == _shown)
        return;
    _shown = waiting;
    if (Engine::Object* screen = _screen.Get()) {
        screen->SetActive(waiting);
        if (waiting)
            FittedTexts::Fit(*screen);
    }
}

} // namespace CodeBase::UI
