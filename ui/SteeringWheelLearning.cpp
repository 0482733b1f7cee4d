/*
 * Swings the hint's hand along a sine wave by a fixed phase step per update, so its speed follows
 * the frame rate.
 */
#include "ui/SteeringWheelLearning.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace CodeBase::UI {

void SteeringWheelLearning::Update()
{
    _position += Step;
    // From zero, the 105th step reaches 6.3, past 2 pi, and restarts the cycle.
    if (_position > 2.0f * Engine::Mathf::Pi)
        _position = 0.0f;
    Engine::RectTransform* hand = Hand.Get();
    if (!hand)
        return;
    if (controlsType == ControlsType::HorizontalSlide) {
        hand->SetAnchoredPosition({std::sin(_position) * SlideWidth, hand->AnchoredPosition().y});
        return;
    }
    // The hand swings between 10 - 48 = -38 and 10 + 48 = 58 degrees.
    const float angle = (std::sin(_position) * MaxAngle + 10.0f) * Engine::Mathf::Deg2Rad;
    hand->SetAnchoredPosition({std::cos(angle) * Radius, std::sin(angle) * Radius});
}

} // namespace CodeBase::UI
