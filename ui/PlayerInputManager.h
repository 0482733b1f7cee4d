#pragma once

#include "engine/scene/Component.h"

// The player's touch input, reached through Managers::Input: switched on for
// a race and off when it ends. Reading touches into the car's steering
// comes with the touch steering.
class PlayerInputManager : public Engine::Component {
public:
    void Activate() { _isActive = true; }
    // Active, pressed and finish-control flags cleared.
    void Deactivate()
    {
        _isActive = false;
        _isPressed = false;
        _finishControl = false;
    }
    bool IsActive() const { return _isActive; }
    bool IsPressed() const { return _isPressed; }

private:
    bool _isActive = false;
    bool _isPressed = false;
    bool _finishControl = false;
};
