/*
 * Draws one task in two ways: Show puts every part straight into the look of the current state,
 * and OnStateChanged animates the parts whenever the task raises Changed. Progress and value are
 * polled in Update instead, so they can move without a state change. The sequence of a state
 * change is targeted at the row, which lets the next change or OnDestroy kill it.
 */
#include "trials/TrialTaskPanelRow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "trials/TrialTaskCard.h"

namespace CodeBase::Trials {

namespace {

void SetScale(Engine::RectTransform* rect, float scale)
{
    if (rect)
        rect->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

// Reads x alone because the scale is kept uniform in x and y, with z at 1.
Engine::Tween ScaleTo(Engine::TweenManager& tweens, Engine::RectTransform& rect, float end, float duration)
{
    Engine::Transform* transform = &rect.GetTransform();
    return tweens.To<float>([transform] { return transform->LocalScale().x; },
        [transform](float s) { transform->SetLocalScale({s, s, 1.0f}); }, end, duration);
}

} // namespace

// Failure is tested first, so a failed bonus task turns red, not gold. Needs a task: callers check
// for null or run from its event.
Engine::Color TrialTaskPanelRow::DiscColor() const
{
    if (_task->State() == TrialTaskState::Failed)
        return _failedColor;
    return _task->IsBonus() ? _bonusColor : _doneColor;
}

void TrialTaskPanelRow::Show(std::shared_ptr<TrialTask> task)
{
    _task = std::move(task);
    // Comes before the null check, so a row given no task also stops listening to its former one.
    _changed.Reset();
    if (!_task)
        return;
    _changed = _task->Changed.Subscribe([this](TrialTask&) { OnStateChanged(); });
    RefreshText();
    ShowValue();
    const bool done = _task->Done();
    const bool failed = _task->State() == TrialTaskState::Failed;
    // A finished task gets a full or empty ring whatever its progress says; a running one starts
    // at its real progress, without the easing Update applies.
    if (Engine::Image* ring = _ring.Get())
        ring->SetFillAmount(done ? FullProgress : failed ? EmptyProgress : _task->Progress());
    if (Engine::Object* ringRoot = _ringRoot.Get())
        ringRoot->SetActive(!_task->IsFinished());
    if (Engine::Image* disc = _disc.Get()) {
        disc->SetColor(DiscColor());
        // Scale 0 hides the disc while its object stays active, ready for OnStateChanged to grow
        // it to 1. Tick and cross are hidden the same way.
        disc->GetTransform().SetLocalScale(Engine::Vector3::One() * (_task->IsFinished() ? 1.0f : Settled));
    }
    SetScale(_mark.Get(), done ? 1.0f : Settled);
    SetScale(_cross.Get(), failed ? 1.0f : Settled);
    if (Engine::CanvasGroup* group = _group.Get())
        group->SetAlpha(_task->State() == TrialTaskState::Pending ? _pendingAlpha : _activeAlpha);
    // Main tasks keep the template's colours; the disc is coloured separately through DiscColor.
    if (_task->IsBonus()) {
        for (Engine::Text* text : {_text.Get(), _value.Get()})
            if (text)
                text->SetColor(_bonusColor);
        if (Engine::Image* ring = _ring.Get())
            ring->SetColor(_bonusColor);
        if (Engine::RectTransform* mark = _mark.Get())
            if (auto* tick = mark->GetObject()->GetComponent<Engine::Image>())
                tick->SetColor(_bonusMarkColor);
    }
}

void TrialTaskPanelRow::RefreshText()
{
    if (Engine::Text* text = _text.Get(); text && _task)
        text->SetText(_task->ShortText());
}

void TrialTaskPanelRow::ShowValue()
{
    Engine::Text* value = _value.Get();
    if (!value || !_task)
        return;
    value->SetText(_task->Value());
    // An empty value hides the whole label object; the next non-empty one brings it back.
    value->GetObject()->SetActive(!_task->Value().empty());
}

void TrialTaskPanelRow::Update()
{
    if (!_task)
        return;
    if (Engine::Image* ring = _ring.Get(); ring && _task->HasProgress() && !_task->IsFinished()) {
        // Moves the fill at a fixed speed in either direction and lands exactly on the target. At
        // speed 3 and 1/60 s the step is 0.05: from 0.20 towards 0.50 the fill becomes 0.25, and
        // from 0.47 it becomes 0.50 with no overshoot.
        const float step = _progressSpeed * GetWorld().GetTime().deltaTime;
        const float target = _task->Progress();
        const float now = ring->FillAmount();
        ring->SetFillAmount(std::abs(target - now) <= step ? target : now + std::copysign(step, target - now));
    }
    // Compares with the text on screen, so the label is written only on frames where the value
    // differs.
    if (Engine::Text* value = _value.Get(); value && value->GetText() != _task->Value())
        ShowValue();
}

void TrialTaskPanelRow::OnStateChanged()
{
    auto& tweens = Engine::TweenManager::For(GetWorld());
    // The former sequence goes first, since it drives the same alpha, scales and position as the
    // one built below.
    tweens.Kill(this, true);
    if (Engine::Image* disc = _disc.Get())
        disc->SetColor(DiscColor());
    if (Engine::Object* ringRoot = _ringRoot.Get())
        ringRoot->SetActive(!_task->IsFinished());
    Engine::CanvasGroup* group = _group.Get();
    Engine::RectTransform* body = _body.Get();
    Engine::Sequence state = tweens.CreateSequence();
    // Used only within this call, so it may capture by reference; the tween lambdas run later and
    // copy the group pointer instead.
    auto fadeIn = [&] {
        if (group)
            state.Join(tweens.To<float>([group] { return group->Alpha(); },
                [group](float a) { group->SetAlpha(a); }, _activeAlpha, _stateDuration));
    };
    // Failure shows at once: disc, cross and alpha are set directly, and only the sideways shake
    // takes time.
    if (_task->State() == TrialTaskState::Failed) {
        if (Engine::Image* disc = _disc.Get())
            disc->GetTransform().SetLocalScale(Engine::Vector3::One());
        SetScale(_cross.Get(), 1.0f);
        if (group)
            group->SetAlpha(_activeAlpha);
        if (body)
            state.Join(tweens.Shake<Engine::Vector2>([body] { return body->AnchoredPosition(); },
                [body](Engine::Vector2 p) { body->SetAnchoredPosition(p); }, _shakeDuration,
                Engine::Vector2{_shakeStrength, 0.0f}, _shakeVibrato, ShakeRandomness, false, true));
    } else if (_task->Done()) {
        // Needed here too, because a task can finish straight from Pending while the row is still
        // faint.
        fadeIn();
        if (Engine::Image* disc = _disc.Get()) {
            Engine::Transform* transform = &disc->GetTransform();
            state.Join(tweens.To<float>([transform] { return transform->LocalScale().x; },
                [transform](float s) { transform->SetLocalScale({s, s, 1.0f}); }, 1.0f, _resultDuration)
                    .SetEase(Engine::Ease::OutBack));
        }
        // Tick and disc grow together over the same duration, the tick with its own overshoot so
        // that it pops further.
        if (Engine::RectTransform* mark = _mark.Get())
            state.Join(ScaleTo(tweens, *mark, 1.0f, _resultDuration).SetEase(Engine::Ease::OutBack, MarkOvershoot));
        if (body)
            state.Join(TrialTaskCard::Spring(tweens, *body, _doneSpringScale, _springDuration));
    } else {
        fadeIn();
        if (body)
            state.Join(TrialTaskCard::Spring(tweens, *body, _activeSpringScale, _springDuration));
    }
    state.SetTarget(this).SetLink(Engine::MakeHandle(this));
}

void TrialTaskPanelRow::OnDestroy()
{
    // Unsubscribes first, so no state change can start a new sequence on a row being destroyed.
    _changed.Reset();
    Engine::TweenManager::For(GetWorld()).Kill(this);
}

} // namespace CodeBase::Trials
