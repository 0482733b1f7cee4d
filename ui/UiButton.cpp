/*
 * Ties a screen's button to the toolkit button beside it: FetchComponents finds that button and
 * routes its clicks to OnButtonClick, and Awake does so before it calls OnAwake.
 */
#include "ui/UiButton.h"

#include "engine/ui/Button.h"

namespace CodeBase::UI {

void UiButton::Awake()
{
    FetchComponents();
    OnAwake();
}

void UiButton::FetchComponents()
{
    // A found button also marks the subscription as made; if none was found, the next call looks
    // again.
    if (_button)
        return;
    _button = GetComponent<Engine::Button>();
    if (_button)
        _click = _button->OnClick().Subscribe([this] { OnButtonClick(); });
}

void UiButton::ActivateButton()
{
    if (_button)
        _button->SetInteractable(true);
}

void UiButton::DisableButton()
{
    if (_button)
        _button->SetInteractable(false);
}

} // namespace CodeBase::UI
