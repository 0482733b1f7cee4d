/*
 * Turns touches into a wheel angle limited to MaxAngle either way, shows it as the object's z
 * rotation and gives the car a steering value from -1 to 1. ControlStart stores a reference,
 * ControlUpdate moves the angle relative to it, and ControlRelease brings it back towards zero
 * over successive calls. Show and Hide scale the wheel in and out; both work on one tween target,
 * so the later call wins.
 */
#include "ui/SteeringWheelController.h"

#include <cmath>
#include <limits>

#include "cars/SteeringInput.h"
#include "core/PlayerProgress.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

void SteeringWheelController::Awake()
{
    if (auto* input = GetWorld().FindObjectOfType<PlayerInputManager>(true)) {
        // Read even when an input manager is already assigned; only the handle is left alone in
        // that case.
        _controlsType = input->Controls();
        if (!_inputManager.Get())
            _inputManager = Engine::MakeHandle(input);
    }
    _steeringWheelPos = WheelCentre();
    GetObject()->SetActive(false);
}

void SteeringWheelController::SetLearning(Engine::Object* wheel, Engine::Object* slide)
{
    _learningWheel = Engine::MakeHandle(wheel);
    _learningSlide = Engine::MakeHandle(slide);
}

Engine::Object* SteeringWheelController::Learning() const
{
    return _controlsType == ControlsType::HorizontalSlide ? _learningSlide.Get() : _learningWheel.Get();
}

void SteeringWheelController::ShowLearning(bool shown)
{
    _isLearning = shown;
    if (Engine::Object* hint = Learning())
        hint->SetActive(shown);
}

Engine::Vector2 SteeringWheelController::WheelCentre() const
{
    // A screen canvas's world space is the window's pixels.
    const auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect)
        return {};
    const auto corners = rect->GetWorldCorners();
    const Engine::Vector2 pivot = rect->Pivot();
    // Interpolates between opposite corners: x from 100 to 300 with a pivot of 0.5 gives 200.
    return {corners[0].x + (corners[2].x - corners[0].x) * pivot.x,
        corners[0].y + (corners[2].y - corners[0].y) * pivot.y};
}

void SteeringWheelController::SetScreenDpi(float dpi)
{
    // ControlUpdate divides by this value, so zero, negative, infinite and NaN readings are
    // dropped and the previous one stays.
    if (std::isfinite(dpi) && dpi > 0.0f)
        _screenDpi = dpi;
}

void SteeringWheelController::Show()
{
    ShowLearning(false);
    _wheelTempAngle = _wheelAngle = 0.0f;
    GetObject()->SetActive(true);
    _steeringWheelPos = WheelCentre();
    Engine::Transform& transform = GetTransform();
    transform.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    auto& tweens = Engine::TweenManager::For(GetWorld());
    // A Hide still running would deactivate the wheel on completion.
    tweens.Kill(&transform);
    Engine::Handle<SteeringWheelController> self = Engine::MakeHandle(this);
    // Input activation and the hint wait for the 0.4 delay and the 0.3 of growth, so this callback
    // runs with the wheel at full size.
    tweens.Scale(transform, 1.0f, 0.3f).SetDelay(0.4f).SetTarget(&transform).OnComplete([self] {
        SteeringWheelController* wheel = self.Get();
        if (!wheel)
            return;
        if (PlayerInputManager* input = wheel->_inputManager.Get())
            input->Activate();
        if (wheel->_playerProgress && wheel->_playerProgress->LevelId <= LastLearningLevel)
            wheel->ShowLearning(true);
    });
}

void SteeringWheelController::Hide()
{
    Engine::Transform& transform = GetTransform();
    auto& tweens = Engine::TweenManager::For(GetWorld());
    tweens.Kill(&transform);
    Engine::Handle<SteeringWheelController> self = Engine::MakeHandle(this);
    tweens.Scale(transform, 0.0f, 0.2f).SetTarget(&transform).OnComplete([self] {
        if (SteeringWheelController* wheel = self.Get()) {
            wheel->GetObject()->SetActive(false);
            wheel->ShowLearning(false);
        }
    });
}

// Gives the unsigned angle in degrees from the positive y direction: up is 0, down is 180, and
// left and right are both 90. ControlUpdate therefore has to tell the two sides apart itself.
float SteeringWheelController::TouchAngle(Engine::Vector2 p) const
{
    const Engine::Vector2 d{p.x - _steeringWheelPos.x, p.y - _steeringWheelPos.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1e-15f)
        return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    const float cosine = Engine::Mathf::Clamp(d.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * Engine::Mathf::Rad2Deg;
}

void SteeringWheelController::ControlStart(Engine::Vector2 screenPoint)
{
    if (_isLearning)
        ShowLearning(false);
    if (_controlsType == ControlsType::HorizontalSlide) {
        // The slide starts from the present angle, so touching down does not move the wheel.
        _wheelTempAngle = _wheelAngle;
        _startScreenPos = screenPoint;
    } else {
        _steeringWheelPos = WheelCentre();
        _wheelTempAngle = TouchAngle(screenPoint);
    }
}

void SteeringWheelController::ControlUpdate(Engine::Vector2 p)
{
    if (_controlsType == ControlsType::HorizontalSlide) {
        // Dividing by the dpi counts finger travel in inches rather than pixels. The angle is
        // measured from the start point, so travel beyond the limit must be undone before the
        // wheel turns back.
        const float angle = _wheelTempAngle + (_startScreenPos.x - p.x) / _screenDpi * SliderSensitivity * MaxAngle;
        _wheelAngle = Engine::Mathf::Clamp(angle, -MaxAngle, MaxAngle);
    } else {
        const float a = TouchAngle(p);
        const float dx = p.x - _steeringWheelPos.x, dy = p.y - _steeringWheelPos.y;
        // Close to the centre a tiny move swings the angle widely, so such moves do not turn the
        // wheel.
        if (std::sqrt(dx * dx + dy * dy) > DeadRadius) {
            // A growing touch angle is a counterclockwise turn on the left and a clockwise one on
            // the right: going from 80 to 90 on the right lowers the wheel angle by 10.
            if (p.x < _steeringWheelPos.x)
                _wheelAngle += a - _wheelTempAngle;
            else
                _wheelAngle -= a - _wheelTempAngle;
        }
        _wheelAngle = Engine::Mathf::Clamp(_wheelAngle, -MaxAngle, MaxAngle);
        // Updated inside the dead radius too, so leaving it causes no jump.
        _wheelTempAngle = a;
    }
    Apply();
}

void SteeringWheelController::ControlRelease(float deltaTime)
{
    const float a = _wheelAngle;
    // For a nonzero angle the first term is smaller than the angle itself, so only zero or a
    // vanishingly small value stops here.
    if (std::fabs(a) < std::max(1e-6f * std::fabs(a), 8.0f * std::numeric_limits<float>::min()))
        return;
    const float step = deltaTime * ReturnDegreesPerSecond;
    const float next = a > 0.0f ? a - step : a + step;
    // Ends at exactly zero instead of swinging past it: from 10 with a step of 6, the 4 left is
    // less than a step and becomes 0.
    _wheelAngle = step > std::fabs(next) ? 0.0f : next;
    Apply();
}

void SteeringWheelController::Apply()
{
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, _wheelAngle});
    // A positive z rotation is counterclockwise, a left turn, so the sign flips: half of MaxAngle
    // gives -0.5.
    if (_carInput)
        _carInput->Set(-_wheelAngle / MaxAngle);
}

} // namespace CodeBase::UI
