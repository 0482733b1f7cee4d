/*
 * Keeps a mode button's selected flag and background colour in step. A click on an unselected
 * button only reports its mode; the callback's owner has to mark it as selected.
 */
#include "garage/PaintModeButton.h"

namespace CodeBase::Garage {

void PaintModeButton::MarkAsSelected()
{
    _isSelected = true;
    if (Engine::Image* background = _background.Get())
        background->SetColor(_selectedColor);
}

void PaintModeButton::MarkAsDeselected()
{
    _isSelected = false;
    if (Engine::Image* background = _background.Get())
        background->SetColor(_defaultColor);
}

void PaintModeButton::OnButtonClick()
{
    if (_isSelected)
        return;
    if (_selectMode)
        _selectMode(ModeType);
}

} // namespace CodeBase::Garage
