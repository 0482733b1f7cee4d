/*
 * Plays a task card's life as two tween sequences, an entrance and a result. Show resets the card,
 * starts the entrance and then calls Refresh, which starts the result once for a finished task.
 * PlayDone and PlayFailed delay their effects by _appearLeft, the entrance time that Update counts
 * down, and AppendEnd adds the hold, the fade and the removal callback. _resolved keeps the result
 * from starting twice and stops Update from moving the ring. The authored parts may be missing, so
 * each step checks its handle first.
 */
#include "trials/TrialTaskCard.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace CodeBase::Trials {

namespace {

// Reads the start from x alone and writes x and y alike, so the rect must already be scaled
// evenly. The lambdas keep a raw transform pointer, so the tween must not run once the transform
// is gone.
Engine::Tween ScaleTo(Engine::TweenManager& tweens, Engine::RectTransform& rect, float end, float duration)
{
    Engine::Transform* transform = &rect.GetTransform();
    return tweens.To<float>([transform] { return transform->LocalScale().x; },
        [transform](float s) { transform->SetLocalScale({s, s, 1.0f}); }, end, duration);
}

void SetScale(Engine::RectTransform* rect, float scale)
{
    if (rect)
        rect->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

} // namespace

Engine::Tween TrialTaskCard::Spring(Engine::TweenManager& tweens, Engine::RectTransform& rect, float peak, float duration)
{
    Engine::Transform* transform = &rect.GetTransform();
    return tweens.FromTo<float>(
        [transform, peak](float t) {
            const float up = TrialTaskCard::SpringUpShare;
            // The branches meet at the peak: the second one starts with an eased value of 0. For
            // peak 1.4, t = 0.2 is halfway up, out-quad gives 0.75 and the scale is 1.3.
            const float s = t < up ? 1.0f + (peak - 1.0f) * Engine::Easing::Evaluate(Engine::Ease::OutQuad, t / up)
                                   : peak + (1.0f - peak) * Engine::Easing::Evaluate(Engine::Ease::OutBack, (t - up) / (1.0f - up));
            transform->SetLocalScale({s, s, 1.0f});
        },
        0.0f, 1.0f, duration);
}

void TrialTaskCard::Show(std::shared_ptr<TrialTask> task, Removed onRemoved)
{
    _task = std::move(task);
    _onRemoved = std::move(onRemoved);
    // Cleared before the Refresh below, which would otherwise ignore a task that is already
    // finished.
    _resolved = false;
    RefreshText();
    if (Engine::Object* progress = _progress.Get())
        progress->SetActive(_task && _task->HasProgress());
    // Set directly, so a task already under way starts with its present progress instead of
    // filling up from an old value.
    if (Engine::Image* ring = _ring.Get())
        ring->SetFillAmount(_task ? _task->Progress() : 0.0f);
    if (Engine::Image* background = _background.Get())
        background->SetColor(_activeColor);
    SetScale(_mark.Get(), Settled);
    SetScale(_cross.Get(), Settled);
    PlayAppearance();
    // Comes after PlayAppearance, because a result started here takes its delay from the
    // _appearLeft set there.
    Refresh();
}

void TrialTaskCard::RefreshText()
{
    if (Engine::Text* text = _text.Get(); text && _task)
        text->SetText(_task->ShortText());
}

void TrialTaskCard::PlayAppearance()
{
    auto& tweens = Engine::TweenManager::For(GetWorld());
    // Ends an entrance still running from an earlier Show, so that two sequences never move the
    // same body.
    tweens.Kill(this);
    Engine::Sequence appear = tweens.CreateSequence();
    if (Engine::RectTransform* body = _body.Get()) {
        // The tween is given no start value and reads it through its getter, so the body is moved
        // to the offset first.
        body->SetAnchoredPosition(_appearOffset);
        appear.Join(tweens
                .To<Engine::Vector2>([body] { return body->AnchoredPosition(); },
                    [body](Engine::Vector2 p) { body->SetAnchoredPosition(p); }, Engine::Vector2{0.0f, 0.0f},
                    _appearDuration)
                .SetEase(Engine::Ease::OutBack));
    }
    if (Engine::CanvasGroup* group = _group.Get()) {
        group->SetAlpha(HiddenAlpha);
        // With the default durations the fade takes 0.35 * 0.6 = 0.21 s, so the card is opaque
        // before the slide ends.
        appear.Join(tweens.To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
            VisibleAlpha, _appearDuration * FadeInShare));
    }
    appear.SetTarget(this).SetLink(Engine::MakeHandle(this));
    _appearLeft = _appearDuration;
}

void TrialTaskCard::Update()
{
    // Counted before the early return, so that cards without a ring or progress also know when
    // their entrance is over. Stops at 0, which means no delay.
    _appearLeft = std::max(0.0f, _appearLeft - GetWorld().GetTime().deltaTime);
    Engine::Image* ring = _ring.Get();
    if (!ring || !_task || !_task->HasProgress() || _resolved)
        return;
    const float step = _progressSpeed * GetWorld().GetTime().deltaTime;
    const float target = _task->Progress();
    const float now = ring->FillAmount();
    // Moves at most one step either way and lands on the target when it is within a step. With a
    // step of 0.05, a ring at 0.5 heading for 0.52 goes to 0.52, not past it to 0.55.
    ring->SetFillAmount(std::abs(target - now) <= step ? target : now + std::copysign(step, target - now));
}

void TrialTaskCard::Refresh()
{
    // A pending or running task leaves the card as it is, and so does a further change after the
    // result has started.
    if (_resolved || !_task || !_task->IsFinished())
        return;
    _resolved = true;
    if (_task->Done())
        PlayDone();
    else
        PlayFailed();
}

void TrialTaskCard::PlayDone()
{
    auto& tweens = Engine::TweenManager::For(GetWorld());
    Engine::Sequence result = tweens.CreateSequence();
    // A task done 0.1 s into a 0.35 s entrance gives a start of 0.25, so the result begins as the
    // slide ends.
    const float start = _appearLeft;
    float longest = 0.0f;
    if (Engine::Image* ring = _ring.Get()) {
        result.Insert(start,
            tweens.To<float>([ring] { return ring->FillAmount(); }, [ring](float f) { ring->SetFillAmount(f); },
                FullProgress, _resultDuration * RingSnapShare));
        longest = std::max(longest, _resultDuration * RingSnapShare);
    }
    if (Engine::RectTransform* mark = _mark.Get()) {
        result.Insert(start, ScaleTo(tweens, *mark, 1.0f, _resultDuration).SetEase(Engine::Ease::OutBack, MarkOvershoot));
        longest = std::max(longest, _resultDuration);
    }
    if (Engine::Image* background = _background.Get()) {
        result.Insert(start,
            tweens.To<Engine::Color>([background] { return background->GetColor(); },
                [background](Engine::Color c) { background->SetColor(c); }, _doneColor, _resultDuration));
        longest = std::max(longest, _resultDuration);
    }
    if (Engine::RectTransform* body = _body.Get()) {
        result.Insert(start, Spring(tweens, *body, _springScale, _springDuration));
        longest = std::max(longest, _springDuration);
    }
    // Pads the sequence up to the end of its longest effect before the hold is appended. With
    // start 0.25 and the 0.45 s spring, the hold begins at 0.70. If no part is present, longest
    // stays 0 and the hold still waits for the entrance.
    result.AppendInterval(std::max(0.0f, start + longest - result.Duration()));
    AppendEnd(result);
}

void TrialTaskCard::PlayFailed()
{
    auto& tweens = Engine::TweenManager::For(GetWorld());
    Engine::Sequence result = tweens.CreateSequence();
    const float start = _appearLeft;
    float longest = 0.0f;
    if (Engine::RectTransform* cross = _cross.Get()) {
        result.Insert(
            start, ScaleTo(tweens, *cross, 1.0f, _resultDuration).SetEase(Engine::Ease::OutBack, CrossOvershoot));
        longest = std::max(longest, _resultDuration);
    }
    // Background and ring turn to the same colour in half the result time; either may be missing.
    for (Engine::Image* image : {_background.Get(), _ring.Get()}) {
        if (!image)
            continue;
        result.Insert(start,
            tweens.To<Engine::Color>([image] { return image->GetColor(); },
                [image](Engine::Color c) { image->SetColor(c); }, _failedColor, _resultDuration * RingSnapShare));
        longest = std::max(longest, _resultDuration * RingSnapShare);
    }
    if (Engine::RectTransform* body = _body.Get()) {
        // Shakes along x only, as the y strength is 0. The slide-in writes the same anchored
        // position, so the delay by start also keeps the two from overlapping.
        result.Insert(start,
            tweens.Shake<Engine::Vector2>([body] { return body->AnchoredPosition(); },
                [body](Engine::Vector2 p) { body->SetAnchoredPosition(p); }, _shakeDuration,
                Engine::Vector2{_shakeStrength, 0.0f}, _shakeVibrato, ShakeRandomness, false, true));
        longest = std::max(longest, _shakeDuration);
    }
    result.AppendInterval(std::max(0.0f, start + longest - result.Duration()));
    AppendEnd(result);
}

// Expects a sequence already padded to its full effect length, since everything here is appended
// at its end. Without a canvas group the callback follows the hold directly.
void TrialTaskCard::AppendEnd(Engine::Sequence& sequence)
{
    auto& tweens = Engine::TweenManager::For(GetWorld());
    sequence.AppendInterval(_holdDuration);
    if (Engine::CanvasGroup* group = _group.Get())
        sequence.Append(tweens.To<float>(
            [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, HiddenAlpha, _hideDuration));
    // Kept as the last step, because the receiver may destroy the card, as TrialTaskHud does.
    sequence.AppendCallback([this] {
        if (_onRemoved)
            _onRemoved(*this);
    });
    // A target of its own keeps the result apart from the entrance: the Kill(this) in
    // PlayAppearance does not name it.
    sequence.SetTarget(ResultTarget()).SetLink(Engine::MakeHandle(this));
}

// Both targets have to be killed, because the tweens hold raw pointers to the card and its parts.
void TrialTaskCard::OnDestroy()
{
    auto& tweens = Engine::TweenManager::For(GetWorld());
    tweens.Kill(this);
    tweens.Kill(ResultTarget());
}

} // namespace CodeBase::Trials
