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
    auto& tweens = Engine::TweenManager::For(self->GetWorld());
    Engine::Tween pop = tweens.Scale(self->GetTransform(), 1.0f, ShowDuration)
                            .SetEase(Engine::Ease::OutElastic, Amplitude, Period);
    co_await Engine::WaitWhile([pop] { return pop.IsActive(); });
    co_await Engine::WaitForSeconds(Duration);
    if (Engine::Text* label = self->_label.Get()) {
        Engine::Tween fade = tweens.Fade([label] { return label->GetColor(); },
                                       [label](Engine::Color c) { label->SetColor(c); }, 0.0f, HideDuration)
                                 .SetLink(Engine::MakeHandle(label));
        co_await Engine::WaitWhile([fade] { return fade.IsActive(); });
    }
    std::function<void()> removed = std::move(self->_onRemoved);
    self->_onRemoved = nullptr;
    if (removed)
        removed();
    self->GetWorld().Destroy(self->GetObject());
}

} // namespace CodeBase::UI
