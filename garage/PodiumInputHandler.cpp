#include "garage/PodiumInputHandler.h"

#include "engine/ui/PointerEventData.h"

namespace CodeBase::Garage {

void PodiumInputHandler::OnPointerClick(Engine::PointerEventData&)
{
    if (PodiumRotator* rotator = _rotator.Get())
        rotator->ToggleAutoRotation();
}

void PodiumInputHandler::OnBeginDrag(Engine::PointerEventData&)
{
    if (PodiumRotator* rotator = _rotator.Get())
        rotator->DisableAutoRotation();
}

void PodiumInputHandler::OnDrag(Engine::PointerEventData& data)
{
    if (PodiumRotator* rotator = _rotator.Get())
        rotator->Rotate(data.screenDelta.x / _dpi);
}

} // namespace CodeBase::Garage
