#pragma once

#include "engine/input/InputFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "ui/UIFwd.h"

enum class InputMethod { TouchInput = 0, MouseInput = 1 };
enum class ControlsType { SteeringWheel = 0, HorizontalSlide = 1 };

// The player's touch input, reached through Managers::Input. While active it
// reads the first touch once per rendered frame into the HUD's steering
// control; with no touch held the control springs back to the centre.
// The steering control switches it on once it has appeared; the race
// switches it off at the finish, the fall and the game-over screen.
//
// In finish-tap mode a touch only counts a tap; the game keeps its finish
// meter hidden, so such taps steer nothing.
//
// A touch the system takes away (the window lost focus) ends the hold like
// a lifted finger, so the car never keeps steering on its own.
class PlayerInputManager : public Engine::Component {
public:
    void Activate();
    // Active, pressed and finish-control flags cleared.
    void Deactivate();
    void ActivateFinishControlls();
    void EndMovement() { _isPressed = false; }
    void ResetInput() { _isPressed = false; }

    bool IsActive() const { return _isActive; }
    bool IsPressed() const { return _isPressed; }
    ControlsType Controls() const { return _controlsType; }

    // The control the touches drive (the HUD's).
    void BindSteering(CodeBase::UI::SteeringWheelController* wheel);

    // One frame of input (Update calls it with the world's input and frame time).
    void Process(const Engine::InputState& state, float deltaTime);

    void Update() override;

private:
    void ReadTouch(const Engine::InputState& state);
    void ReadMouse(const Engine::InputState& state);
    void StartMovement(Engine::Vector2 position);

    InputMethod _inputType = InputMethod::TouchInput;
    ControlsType _controlsType = ControlsType::HorizontalSlide;
    bool _isActive = false;
    bool _isPressed = false;
    bool _finishControl = false;
    CodeBase::UI::SteeringWheelController* Wheel() const;

    // The control is a component of the HUD (held as a component so that
    // this header need not know it).
    Engine::Handle<Engine::Component> _wheel;
};

