/*
 * Sends taps and code presses through one check before the click event.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Press()
{
    if (IsActiveAndEnabled() && IsInteractable())
        _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data)
{
    (void)data;
    Press();
}

} // namespace Engine
