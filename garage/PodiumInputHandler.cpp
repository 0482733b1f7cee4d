/*
 * Turns touches into podium commands: a tap toggles the automatic turning, while a drag stops it
 * and turns the podium by hand.
 */
#include "garage/PodiumInputHandler.h"

#include "engine/ui/PointerEventData.h"

namespace CodeBase::Garage {

void PodiumInputHandler::OnPointerDown(Engine::PointerEventData&)
{
    _dragged = false;
}

void PodiumInputHandler::OnPointerClick(Engine::PointerEventData& data)
{
    if (_dragged || data.dragging)
        return;
    if (PodiumRotator* rotator = _rotator.Get())
        rotator->ToggleAutoRotation();
}

void PodiumInputHandler::OnBeginDrag(Engine::PointerEventData&)
{
    _dragged = true;
    if (PodiumRotator* rotator = _rotator.Get())
        rotator->DisableAutoRotation();
}

void PodiumInputHandler::OnDrag(Engine::PointerEventData& data)
{
    // Pixels over density gives inches, so the turn follows finger travel, not resolution: 50
    // pixels at 100 dpi is 0.5 inch.
    if (PodiumRotator* rotator = _rotator.Get())
        rotator->Rotate(data.screenDelta.x / _dpi);
}

} // namespace CodeBase::Garage
