/*
 * Passes a click callback and the interactable state on to a toolkit button, found through Target
 * on first use.
 */
#include "ui/SimpleButton.h"

#include "engine/ui/Button.h"

namespace CodeBase::UI {

Engine::Button* SimpleButton::Target()
{
    // A failed lookup leaves the pointer null, so the next call searches again.
    if (!_button)
        _button = GetComponent<Engine::Button>();
    return _button;
}

void SimpleButton::SetClickCallback(std::function<void()> callback)
{
    Engine::Button* button = Target();
    if (!button || !callback)
        return;
    _clicks += button->OnClick().Subscribe(std::move(callback));
}

void SimpleButton::Enable()
{
    if (Engine::Button* button = Target())
        button->SetInteractable(true);
}

void SimpleButton::Disable()
{
    if (Engine::Button* button = Target())
        button->SetInteractable(false);
}

} // namespace CodeBase::UI
