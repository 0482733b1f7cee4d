#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "trials/GestureHint.h"

namespace CodeBase::Trials {

// A finger that steers a wheel one way and flicks it the other: the gesture
// of the 360 spin. One pass: press, steer to -`_steerOffset` (the wheel
// follows), hold, flick to +`_flickOffset`, hold, release, fade the finger
// while the wheel springs back, pause hidden, fade back in, short rest;
// 3.735 s with the defaults. The wheel's angle for a finger offset x is
// `_degreesPerOffset` x (-x) degrees about the axis facing the viewer, turned
// through the whole difference (not the short way round). Offsets are
// user-interface units.
class SwipeHint final : public GestureHint {
public:
    static constexpr float Centered = 0.0f;
    static constexpr float Instant = 0.0f;

    Engine::Handle<Engine::Object> _finger;
    Engine::Handle<Engine::CanvasGroup> _fingerGroup;
    Engine::Handle<Engine::Object> _wheel;
    float _steerOffset = 110.0f;
    float _flickOffset = 170.0f;
    float _pressDuration = 0.125f;
    float _pressScale = 0.82f;
    float _steerDuration = 0.56f;
    float _holdDuration = 0.375f;
    float _flickDuration = 0.175f;
    float _flickHoldDuration = 0.375f;
    float _fingerFadeDuration = 0.25f;
    float _degreesPerOffset = 0.8f;
    float _centerDuration = 0.5f;
    float _hiddenPause = 1.0f;
    float _restartDelay = 0.5f;

    float WheelAngleFor(float offset) const { return _degreesPerOffset * -offset; }

protected:
    void BuildLoop(Engine::Sequence& sequence) override;
    void ResetGesture(float alpha) override;
    void ResetAuthoredView() override { ResetGesture(1.0f); }

private:
    Engine::Tween MoveFinger(float x, float duration) const;
    Engine::Tween TurnWheel(float degrees, float duration) const;
    Engine::Tween FadeFinger(float alpha, float duration) const;
    void SetWheelAngle(float degrees);

    float _wheelAngle = 0.0f;
};

} // namespace CodeBase::Trials
