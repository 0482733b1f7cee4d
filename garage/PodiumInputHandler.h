#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "garage/PodiumRotator.h"

namespace CodeBase::Garage {

// The touch area over the showroom: a tap stops or resumes the podium's
// turning, a drag turns the podium with the finger (and stops the turning
// by itself until the next tap or visit).
class PodiumInputHandler final : public Engine::Component,
                                 public Engine::IPointerDownHandler,
                                 public Engine::IPointerClickHandler,
                                 public Engine::IBeginDragHandler,
                                 public Engine::IDragHandler {
public:
    void Construct(PodiumRotator* rotator) { _rotator = Engine::MakeHandle(rotator); }
    // The screen's density, dots per inch (never 0).
    void SetDpi(float dpi) { _dpi = dpi > 0.0f ? dpi : 96.0f; }

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;

private:
    Engine::Handle<PodiumRotator> _rotator;
    float _dpi = 96.0f;
    // The finger moved far enough to drag since it came down: its release
    // is not a tap.
    bool _dragged = false;
};

} // namespace CodeBase::Garage
