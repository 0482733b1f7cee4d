#pragma once

#include "engine/scene/Object.h"
#include "cars/CarsFwd.h"
#include "core/CoreFwd.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"
#include "ui/PlayerInputManager.h"

namespace CodeBase::UI {

// The HUD's on-screen steering control: turns the first touch into a
// steering angle of at most 72 degrees either way, turns its own image by it
// and writes -angle / 72 into the player car's steering (SetInput).
//
// Slide mode (the game's): the angle follows the finger's horizontal travel
// from where it touched down, in inches of screen; about 0.7 inch reaches
// full lock, travel to the left gives positive angles. Wheel mode: the angle
// follows the finger around the control's centre. Released, the control
// springs back to the centre at 100 degrees per second of game time.
//
// Positions are window pixels (origin bottom-left), as touches come.
class SteeringWheelController final : public Engine::Component {
public:
    static constexpr float SliderSensitivity = 1.43f;
    static constexpr float MaxAngle = 72.0f;
    static constexpr float ReturnDegreesPerSecond = 100.0f;
    // Wheel mode ignores a finger this close to the centre (pixels).
    static constexpr float DeadRadius = 20.0f;
    // The hint shows up to this level.
    static constexpr int LastLearningLevel = 5;

    void Construct(Data::PlayerProgress& playerProgress) { _playerProgress = &playerProgress; }
    // The player car's steering for this race; null: steer nothing.
    void SetInput(Cars::Core::SteeringInput* carInput) { _carInput = carInput; }
    void BindInputManager(PlayerInputManager* input) { _inputManager = Engine::MakeHandle(input); }
    // Authored: the hint object of each mode.
    void SetLearning(Engine::Object* wheel, Engine::Object* slide);

    // Grows in (after 0.4 s, over 0.3 s), then switches the input on and
    // shows the hint on the first levels.
    void Show();
    void Hide();

    void ControlStart(Engine::Vector2 screenPoint);
    void ControlUpdate(Engine::Vector2 screenPoint);
    // One frame without a touch: back towards the centre.
    void ControlRelease(float deltaTime);

    // Density in dots per inch; anything not a positive finite number keeps
    // the current one (96 until told), so a bad reading never divides.
    void SetScreenDpi(float dpi);
    float ScreenDpi() const { return _screenDpi; }
    void SetControlsType(ControlsType type) { _controlsType = type; }
    ControlsType Controls() const { return _controlsType; }
    float Angle() const { return _wheelAngle; }
    bool IsLearning() const { return _isLearning; }
    // The control's pivot on the screen (the wheel mode's centre).
    Engine::Vector2 WheelCentre() const;

    void Awake() override;

private:
    float TouchAngle(Engine::Vector2 p) const;
    void Apply();
    void ShowLearning(bool shown);
    Engine::Object* Learning() const;

    ControlsType _controlsType = ControlsType::HorizontalSlide;
    Engine::Handle<Engine::Object> _learningWheel;
    Engine::Handle<Engine::Object> _learningSlide;
    float _wheelTempAngle = 0.0f;
    float _wheelAngle = 0.0f;
    Engine::Vector2 _startScreenPos;
    Engine::Vector2 _steeringWheelPos;
    float _screenDpi = 96.0f;
    bool _isLearning = false;
    Data::PlayerProgress* _playerProgress = nullptr;
    Cars::Core::SteeringInput* _carInput = nullptr;
    Engine::Handle<PlayerInputManager> _inputManager;
};

} // namespace CodeBase::UI
