/*
 * Builds one pass of the loop from two equal taps and a pause. Every movement goes through the
 * base class's Schedule as a function that makes the tween, so handles are read again when a step
 * starts. A missing finger or ripple drops only its own steps.
 */
#include "trials/DoubleTapHint.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace CodeBase::Trials {

namespace {

Engine::Tween FadeGroup(Engine::TweenManager& tweens, const Engine::Handle<Engine::CanvasGroup>& group, float to,
    float duration)
{
    return tweens
        .To<float>([group] { return group.Get() ? group.Get()->Alpha() : 0.0f; },
            [group](float a) {
                if (auto* g = group.Get())
                    g->SetAlpha(a);
            },
            to, duration)
        .SetLink(group);
}

} // namespace

// With the defaults a tap at 0 s presses the finger until 0.1 s and releases it by 0.2 s, before
// the second tap at 0.22 s. An interval shorter than two press durations would let both taps move
// the finger's scale at once.
void DoubleTapHint::Tap(Engine::Sequence& sequence, float at, const Engine::Handle<Engine::CanvasGroup>& ripple)
{
    const Engine::Handle<Engine::Object> finger = _finger;
    if (finger.Get()) {
        const auto press = [this, finger](float scale) {
            return [this, finger, scale] {
                return Tweens().Scale(finger.Get()->GetTransform(), scale, _pressDuration).SetEase(Engine::Ease::OutQuad);
            };
        };
        Schedule(sequence, at, _pressDuration, press(_pressScale));
        Schedule(sequence, at + _pressDuration, _pressDuration, press(1.0f));
    }
    if (ripple.Get()) {
        Schedule(sequence, at, _rippleDuration, [this, ripple] {
            return Tweens()
                .Scale(ripple.Get()->GetObject()->GetTransform(), _rippleEndScale, _rippleDuration)
                .SetEase(Engine::Ease::OutQuad);
        });
        Schedule(sequence, at, RippleFadeIn, [this, ripple] { return FadeGroup(Tweens(), ripple, _rippleAlpha, RippleFadeIn); });
        // The defaults give 0.45 - 0.05 = 0.4 s; the lower bound keeps a very short ripple from
        // getting a fade of zero or negative length.
        const float fadeOut = std::max(_rippleDuration - RippleFadeIn, RippleFadeIn);
        Schedule(sequence, at + RippleFadeIn, fadeOut,
            [this, ripple, fadeOut] { return FadeGroup(Tweens(), ripple, 0.0f, fadeOut).SetEase(Engine::Ease::OutQuad); });
    }
}

void DoubleTapHint::BuildLoop(Engine::Sequence& sequence)
{
    Tap(sequence, 0.0f, _firstRipple);
    Tap(sequence, _tapInterval, _secondRipple);
    // The rest counts from the end of the last step, 0.67 s with the second ripple set, so 0.22 +
    // 0.45 + 1.1 = 1.77 s gives a pass of 2.44 s.
    EndPass(sequence, _tapInterval + _rippleDuration + _loopPause);
}

void DoubleTapHint::ResetGesture(float alpha)
{
    for (const auto& ripple : {_firstRipple, _secondRipple}) {
        if (Engine::CanvasGroup* group = ripple.Get()) {
            group->GetObject()->GetTransform().SetLocalScale(Engine::Vector3::One() * _rippleStartScale);
            group->SetAlpha(alpha);
        }
    }
}

void DoubleTapHint::ResetAuthoredView()
{
    if (Engine::Object* finger = _finger.Get())
        finger->GetTransform().SetLocalScale(Engine::Vector3::One());
    ResetGesture(_rippleAlpha);
}

} // namespace CodeBase::Trials
