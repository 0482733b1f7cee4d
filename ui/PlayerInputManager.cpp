/*
 * Turns one frame of touch or mouse state into start, update and release calls on the steering
 * control. Update feeds Process, which does nothing until Activate has run. The readers maintain
 * _isPressed, and while it is false an active Process releases the control every frame. The mode
 * methods only set flags, which take effect at the next Process.
 */
#include "ui/PlayerInputManager.h"

#include "engine/input/InputState.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "ui/SteeringWheelController.h"

void PlayerInputManager::Activate()
{
    _finishControl = false;
    _isPressed = false;
    _isActive = true;
}

void PlayerInputManager::Deactivate()
{
    _finishControl = false;
    _isPressed = false;
    _isActive = false;
}

void PlayerInputManager::ActivateFinishControlls()
{
    // Dropping the press ends a hold in progress, and StartMovement then refuses new ones, so an
    // active Process only releases the control until the mode is cleared.
    _finishControl = true;
    _isPressed = false;
}

void PlayerInputManager::BindSteering(CodeBase::UI::SteeringWheelController* wheel)
{
    _wheel = Engine::Handle<Engine::Component>(Engine::MakeHandle(wheel));
}

CodeBase::UI::SteeringWheelController* PlayerInputManager::Wheel() const
{
    return static_cast<CodeBase::UI::SteeringWheelController*>(_wheel.Get());
}

void PlayerInputManager::Update()
{
    const Engine::InputSystem* input = Engine::UiSystem::Of(GetWorld()).Input();
    if (input)
        Process(input->State(), GetTime().deltaTime);
}

void PlayerInputManager::Process(const Engine::InputState& state, float deltaTime)
{
    if (!_isActive)
        return;
    // Set before the input is read, so a start or move in this frame already works with the
    // current density.
    if (auto* wheel = Wheel())
        wheel->SetScreenDpi(state.screenDpi);
    if (_inputType == InputMethod::TouchInput)
        ReadTouch(state);
    else
        ReadMouse(state);
    if (!_isPressed) {
        if (auto* wheel = Wheel())
            wheel->ControlRelease(deltaTime);
    }
}

void PlayerInputManager::ReadTouch(const Engine::InputState& state)
{
    if (state.TouchCount() == 0)
        return;
    const Engine::Touch& touch = state.GetTouch(0);
    switch (touch.phase) {
    case Engine::TouchPhase::Began:
        if (!_isPressed)
            StartMovement(touch.position);
        break;
    case Engine::TouchPhase::Moved:
        // A finger that went down before activation or in finish mode has no press, so its moves
        // are ignored until a new touch begins.
        if (_isPressed) {
            if (auto* wheel = Wheel())
                wheel->ControlUpdate(touch.position);
        }
        break;
    case Engine::TouchPhase::Ended:
    case Engine::TouchPhase::Canceled:
        _isPressed = false;
        break;
    case Engine::TouchPhase::Stationary:
        break;
    }
}

void PlayerInputManager::ReadMouse(const Engine::InputState& state)
{
    // Down, held and up are tested in this order so that a click within one frame both starts and
    // ends in it.
    if (state.GetMouseButtonDown(0))
        StartMovement(state.mousePosition);
    if (_isPressed && state.GetMouseButton(0)) {
        if (auto* wheel = Wheel())
            wheel->ControlUpdate(state.mousePosition);
    }
    if (state.GetMouseButtonUp(0))
        _isPressed = false;
}

void PlayerInputManager::StartMovement(Engine::Vector2 position)
{
    if (_finishControl)
        return;
    _isPressed = true;
    if (auto* wheel = Wheel())
        wheel->ControlStart(position);
}
