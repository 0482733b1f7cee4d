#include "ui/NotificationAnimator.h"

#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

namespace {
Engine::Tween Slide(Engine::World& world, Engine::RectTransform* rect, Engine::Vector2 to, float duration)
{
    return Engine::TweenManager::For(world)
        .To<Engine::Vector2>([rect] { return rect->AnchoredPosition(); },
            [rect](Engine::Vector2 p) { rect->SetAnchoredPosition(p); }, to, duration)
        .SetLink(Engine::MakeHandle(rect));
}
} // namespace

void NotificationAnimator::Construct(float duration)
{
    _duration = duration;
    if (auto* rect = GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(_initialPosition);
}

void NotificationAnimator::Play(std::function<void()> completeCallback)
{
    _routines.Start(Run(this, std::move(completeCallback)));
}

Engine::Routine NotificationAnimator::Run(NotificationAnimator* self, std::function<void()> completeCallback)
{
    if (auto* rect = self->GetComponent<Engine::RectTransform>()) {
        Engine::Tween in = Slide(self->GetWorld(), rect, self->_displayPosition, ShowingDuration);
        co_await Engine::WaitWhile([in] { return in.IsActive(); });
        co_await Engine::WaitForSeconds(self->_duration);
        Engine::Tween out = Slide(self->GetWorld(), rect, self->_hidePosition, HidingDuration);
        co_await Engine::WaitWhile([out] { return out.IsActive(); });
    } else {
        co_await Engine::WaitForSeconds(ShowingDuration + self->_duration + HidingDuration);
    }
    if (completeCallback)
        completeCallback();
}

} // namespace CodeBase::UI
