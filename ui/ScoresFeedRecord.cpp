/*
 * Runs the life of one feed line as a single routine: Display stores the callback and starts Run,
 * which scales the line up, holds it, fades its label and leaves the removal to a delayed call.
 * The scale and the fade occupy _tween in turn, so killing that one field on destruction stops
 * whichever is running. Initialize has to come before Display, because the pop grows from the zero
 * scale it sets.
 */
#include "ui/ScoresFeedRecord.h"

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

void ScoresFeedRecord::Initialize(const std::string& message)
{
    UpdateMessage(message);
    GetTransform().SetLocalScale(Engine::Vector3::Zero());
}

void ScoresFeedRecord::UpdateMessage(const std::string& message)
{
    if (Engine::Text* label = _label.Get())
        label->SetText(message);
}

std::string ScoresFeedRecord::Message() const
{
    const Engine::Text* label = _label.Get();
    return label ? label->GetText() : std::string();
}

void ScoresFeedRecord::Display(std::function<void()> onRemoved)
{
    _onRemoved = std::move(onRemoved);
    _routines.Start(Run(this));
}

void ScoresFeedRecord::MoveUp(float step)
{
    // The step adds to the current position, so calls accumulate: five steps of 13 raise the line
    // by 65.
    if (auto* rect = GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Engine::Vector2{0.0f, step});
}

Engine::Vector2 ScoresFeedRecord::Position() const
{
    const auto* rect = GetComponent<Engine::RectTransform>();
    return rect ? rect->AnchoredPosition() : Engine::Vector2{};
}

Engine::Routine ScoresFeedRecord::Run(ScoresFeedRecord* self)
{
    // The tweens are held by the component, not the routine's frame: the
    // waits only look at them through `self`.
    auto& tweens = Engine::TweenManager::For(self->GetWorld());
    self->_tween = tweens.Scale(self->GetTransform(), 1.0f, ShowDuration)
                       .SetEase(Engine::Ease::OutElastic, Amplitude, Period);
    co_await Engine::WaitWhile([self] { return self->_tween.IsActive(); });
    co_await Engine::WaitForSeconds(Duration);
    // Without a label there is nothing to fade, and the line goes straight on to its removal.
    if (Engine::Text* label = self->_label.Get()) {
        self->_tween = tweens.Fade([label] { return label->GetColor(); },
                                 [label](Engine::Color c) { label->SetColor(c); }, 0.0f, HideDuration)
                           .SetLink(Engine::MakeHandle(label));
        co_await Engine::WaitWhile([self] { return self->_tween.IsActive(); });
    }
    // Destroying the line ends this routine: done from the tweens' update,
    // once the routine has ended.
    Engine::Handle<ScoresFeedRecord> held = Engine::MakeHandle(self);
    tweens.DelayedCall(0.0f, [held] {
        ScoresFeedRecord* record = held.Get();
        if (!record)
            return;
        // Taken out of the record before the call, so the function object outlives any change the
        // callback makes to the field and cannot be called a second time.
        std::function<void()> removed = std::move(record->_onRemoved);
        record->_onRemoved = nullptr;
        if (removed)
            removed();
        record->GetWorld().Destroy(record->GetObject());
    });
}

} // namespace CodeBase::UI
