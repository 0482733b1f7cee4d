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
    // The slides are held by the component, not the routine's frame: the
    // waits only look at them through `self`.
    if (auto* rect = self->GetComponent<Engine::RectTransform>()) {
        self->_slide = Slide(self->GetWorld(), rect, self->_displayPosition, ShowingDuration);
        co_await Engine::WaitWhile([self] { return self->_slide.IsActive(); });
        co_await Engine::WaitForSeconds(self->_duration);
        self->_slide = Slide(self->GetWorld(), rect, self->_hidePosition, HidingDuration);
        co_await Engine::WaitWhile([self] { return self->_slide.IsActive(); });
    } else {
        co_await Engine::WaitForSeconds(ShowingDuration + self->_duration + HidingDuration);
    }
    // The completion destroys the toast, and with it this routine: it runs
    // from the tweens' update, after the routine has ended.
    if (completeCallback)
        Engine::TweenManager::For(self->GetWorld()).DelayedCall(0.0f, std::move(completeCallback));
}

} // namespace CodeBase::UI
