/*
 * Plays a hint in two phases: an appear sequence, whose completion calls StartLoop, and then a
 * pass laid out by the derived class and repeated without end. While a pass is built, _passEnd
 * starts at 0, Schedule raises it to the latest step end, and EndPass places the rest after it, so
 * EndPass has to follow the last Schedule.
 */
#include "trials/GestureHint.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace CodeBase::Trials {

Engine::TweenManager& GestureHint::Tweens() const
{
    return Engine::TweenManager::For(GetWorld());
}

void GestureHint::Awake()
{
    HideInstantly();
}

void GestureHint::OnDestroy()
{
    StopAnimations();
}

void GestureHint::StopAnimations()
{
    _fade.Kill();
    _loop.Kill();
    // Steps started by Schedule's callbacks are tweens of their own with this hint as target;
    // killing _loop alone would leave them running.
    Tweens().Kill(this);
    _fade = {};
    _loop = {};
}

// _group may still be unset when Awake calls this; deactivating the object hides the hint on its
// own.
void GestureHint::HideInstantly()
{
    if (Engine::CanvasGroup* group = _group.Get())
        group->SetAlpha(HiddenAlpha);
    GetObject()->SetActive(false);
}

void GestureHint::Show()
{
    StopAnimations();
    GetObject()->SetActive(true);
    ResetGesture(HiddenAlpha);
    Engine::Transform& transform = GetObject()->GetTransform();
    transform.SetLocalScale(Engine::Vector3::One() * _appearScale);
    Engine::Sequence appear = Tweens().CreateSequence();
    if (Engine::CanvasGroup* group = _group.Get()) {
        group->SetAlpha(HiddenAlpha);
        auto handle = Engine::MakeHandle(group);
        appear.Append(Tweens()
                .To<float>([handle] { return handle.Get() ? handle.Get()->Alpha() : VisibleAlpha; },
                    [handle](float a) {
                        if (auto* g = handle.Get())
                            g->SetAlpha(a);
                    },
                    VisibleAlpha, _fadeDuration)
                .SetLink(handle));
    }
    // Runs alongside the fade, so with the defaults the loop starts after 0.45 s, not 0.7 s.
    appear.Join(Tweens().Scale(transform, 1.0f, _appearDuration).SetEase(_appearEase, _appearOvershoot));
    appear.SetLink(GetHandle()).OnComplete([this] { StartLoop(); });
    _fade = appear;
}

void GestureHint::StartLoop()
{
    _fade = {};
    ResetGesture(HiddenAlpha);
    Engine::Sequence sequence = Tweens().CreateSequence();
    _passEnd = 0.0f;
    BuildLoop(sequence);
    sequence.SetLoops(-1, Engine::LoopType::Restart).SetLink(GetHandle());
    _loop = sequence;
}

void GestureHint::Schedule(Engine::Sequence& sequence, float at, float duration, std::function<Engine::Tween()> make)
{
    // A call at the very start of a pass would never be reached.
    constexpr float FirstMoment = 0.0001f;
    _passEnd = std::max(_passEnd, at + duration);
    sequence.InsertCallback(std::max(at, FirstMoment), [this, make = std::move(make)] {
        make().SetTarget(this).SetLink(GetHandle());
    });
}

// Callbacks take no time, so without the added stretch the pass would end where its last step
// starts. Steps ending at 0.67 s and a rest of 1.77 s make 2.44 s.
void GestureHint::EndPass(Engine::Sequence& sequence, float rest)
{
    // A silent stretch as long as the steps, so the rest comes after the last one.
    sequence.Insert(0.0f, Tweens().To<float>([] { return 0.0f; }, [](float) { }, 1.0f, _passEnd));
    sequence.AppendInterval(rest);
}

void GestureHint::Hide()
{
    StopAnimations();
    HideInstantly();
}

} // namespace CodeBase::Trials
