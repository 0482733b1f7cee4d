/*
 * Reports whether the button can be clicked; false when there is no Button.
 */
#include "garage/GarageButton.h"

#include "engine/ui/Button.h"

namespace CodeBase::Garage {

bool GarageButton::IsInteractable() const
{
    Engine::Button* button = ButtonOf();
    return button && button->Interactable();
}

} // namespace CodeBase::Garage
