#pragma once

#include <algorithm>

#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// A cloud layer turning slowly about its own vertical axis: speed x 0.015
// degrees every rendered frame (a fixed amount per frame, as the sky drifts
// at the display's pace). Speed is held to -10..10.
class CloudsRotation : public Engine::Component {
public:
    static constexpr float Smooth = 0.015f;
    static constexpr float MaxSpeed = 10.0f;

    explicit CloudsRotation(float speed = 1.0f)
        : _speed(std::clamp(speed, -MaxSpeed, MaxSpeed))
    {
    }

    float Speed() const { return _speed; }
    void Update() override;

private:
    float _speed;
};

} // namespace CodeBase::Logic::Track
