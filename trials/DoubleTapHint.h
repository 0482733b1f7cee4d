#pragma once

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "trials/GestureHint.h"

namespace CodeBase::Trials {

// Two quick taps of a finger with a ripple each: the gesture of the reverse
// turn. One pass: a tap at 0 s with the first ripple, a tap `_tapInterval`
// later with the second, then a pause; 2.44 s with the defaults. Either
// ripple may be missing.
class DoubleTapHint final : public GestureHint {
public:
    static constexpr float RippleFadeIn = 0.05f;

    Engine::Handle<Engine::Object> _finger;
    Engine::Handle<Engine::CanvasGroup> _firstRipple;
    Engine::Handle<Engine::CanvasGroup> _secondRipple;
    float _tapInterval = 0.22f;
    float _pressDuration = 0.1f;
    float _pressScale = 0.82f;
    float _rippleDuration = 0.45f;
    float _rippleStartScale = 0.35f;
    float _rippleEndScale = 1.5f;
    float _rippleAlpha = 0.55f; // 0 .. 1
    float _loopPause = 1.1f;

protected:
    void BuildLoop(Engine::Sequence& sequence) override;
    void ResetGesture(float alpha) override;
    void ResetAuthoredView() override;

private:
    void Tap(Engine::Sequence& sequence, float at, const Engine::Handle<Engine::CanvasGroup>& ripple);
};

} // namespace CodeBase::Trials
