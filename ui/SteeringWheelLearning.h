#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "ui/PlayerInputManager.h"

namespace CodeBase::UI {

// The hand of the steering hint, swinging the gesture of its mode while the
// hint is shown: left and right for the slide, round the wheel's rim for the
// wheel. The steering control shows and hides the hint object itself.
class SteeringWheelLearning final : public Engine::Component {
public:
    static constexpr float SlideWidth = 250.0f;
    static constexpr float Radius = 290.0f;
    static constexpr float MaxAngle = 48.0f;
    // Phase advance per rendered frame, radians.
    static constexpr float Step = 0.06f;

    Engine::Handle<Engine::RectTransform> Hand;
    ControlsType controlsType = ControlsType::HorizontalSlide;

    float Phase() const { return _position; }
    void Update() override;

private:
    float _position = 3.14f;
};

} // namespace CodeBase::UI
