/*
 * Plays a looping demonstration in which a finger drags a wheel one way and flicks it the other.
 * BuildLoop turns the durations into start times and schedules tweens from three small factories,
 * for the finger's position, the wheel's angle and the finger's opacity. The wheel's angle lives
 * in `_wheelAngle`, which SetWheelAngle writes together with the transform. ResetGesture restores
 * the pose the pass starts from: finger centred, unscaled and opaque, wheel at zero.
 */
#include "trials/SwipeHint.h"

#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::Trials {

// The lambdas hold a handle and look the rect up on each call, so a finger that is gone reads as 0
// and is not written. Only x is tweened; y is read back and kept.
Engine::Tween SwipeHint::MoveFinger(float x, float duration) const
{
    Engine::Handle<Engine::Object> finger = _finger;
    return Tweens()
        .To<float>(
            [finger] {
                auto* rect = finger.Get() ? finger.Get()->GetComponent<Engine::RectTransform>() : nullptr;
                return rect ? rect->AnchoredPosition().x : 0.0f;
            },
            [finger](float value) {
                if (auto* rect = finger.Get() ? finger.Get()->GetComponent<Engine::RectTransform>() : nullptr)
                    rect->SetAnchoredPosition({value, rect->AnchoredPosition().y});
            },
            x, duration)
        .SetLink(finger);
}

// Starts from the stored angle, not from the transform, so a turn from 88 to -136 degrees runs
// through all 224 degrees. The setter changes state, hence the const_cast.
Engine::Tween SwipeHint::TurnWheel(float degrees, float duration) const
{
    auto* self = const_cast<SwipeHint*>(this);
    return Tweens()
        .To<float>([self] { return self->_wheelAngle; }, [self](float angle) { self->SetWheelAngle(angle); }, degrees,
            duration)
        .SetLink(GetHandle());
}

Engine::Tween SwipeHint::FadeFinger(float alpha, float duration) const
{
    Engine::Handle<Engine::CanvasGroup> group = _fingerGroup;
    return Tweens()
        .To<float>([group] { return group.Get() ? group.Get()->Alpha() : 1.0f; },
            [group](float a) {
                if (auto* g = group.Get())
                    g->SetAlpha(a);
            },
            alpha, duration)
        .SetLink(group);
}

void SwipeHint::SetWheelAngle(float degrees)
{
    _wheelAngle = degrees;
    if (Engine::Object* wheel = _wheel.Get())
        wheel->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

void SwipeHint::BuildLoop(Engine::Sequence& sequence)
{
    const float p = _pressDuration, s = _steerDuration, h = _holdDuration, f = _flickDuration;
    const float fh = _flickHoldDuration, ff = _fingerFadeDuration, hp = _hiddenPause;
    // The moment the finger has fully lifted; 2p counts the press and the lift. With the defaults
    // 0.25 + 0.56 + 0.375 + 0.175 + 0.375 = 1.735 s.
    const float release = 2 * p + s + h + f + fh;
    const Engine::Handle<Engine::Object> finger = _finger;
    if (finger.Get()) {
        const auto press = [this, finger](float scale) {
            return [this, finger, scale] {
                return Tweens().Scale(finger.Get()->GetTransform(), scale, _pressDuration).SetEase(Engine::Ease::OutQuad);
            };
        };
        Schedule(sequence, 0.0f, p, press(_pressScale));
        Schedule(sequence, p, s, [this, s] { return MoveFinger(-_steerOffset, s).SetEase(Engine::Ease::InOutSine); });
        Schedule(sequence, p + s + h, f, [this, f] { return MoveFinger(_flickOffset, f).SetEase(Engine::Ease::OutQuad); });
        Schedule(sequence, p + s + h + f + fh, p, press(1.0f));
        // At 2.985 s with the defaults the finger has been invisible for `_hiddenPause`, so this
        // jump to the centre is not seen.
        Schedule(sequence, release + ff + hp, Instant, [this] { return MoveFinger(Centered, Instant); });
    }
    // Same start, duration and ease as the finger's steer, and both leave from zero, so the wheel
    // stays in step: finger at -55, wheel at 44 degrees.
    Schedule(sequence, p, s,
        [this, s] { return TurnWheel(WheelAngleFor(-_steerOffset), s).SetEase(Engine::Ease::InOutSine); });
    Schedule(sequence, p + s + h, f,
        [this, f] { return TurnWheel(WheelAngleFor(_flickOffset), f).SetEase(Engine::Ease::OutQuad); });
    Schedule(sequence, release, ff, [this, ff] { return FadeFinger(0.0f, ff); });
    Schedule(sequence, release, _centerDuration,
        [this] { return TurnWheel(Centered, _centerDuration).SetEase(Engine::Ease::OutBack); });
    Schedule(sequence, release + ff + hp, ff, [this, ff] { return FadeFinger(1.0f, ff); });
    EndPass(sequence, _restartDelay);
}

void SwipeHint::ResetGesture(float)
{
    if (Engine::Object* finger = _finger.Get()) {
        finger->GetTransform().SetLocalScale(Engine::Vector3::One());
        if (auto* rect = finger->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({Centered, Centered});
    }
    if (Engine::CanvasGroup* group = _fingerGroup.Get())
        group->SetAlpha(1.0f);
    SetWheelAngle(Centered);
}

} // namespace CodeBase::Trials
