/*
 * Runs the cover's timeline as a coroutine on the component's own runner. Show resets the alpha
 * and restarts Run, which starts each fade and then waits out its length, so the timing comes from
 * the waits and not from the tweens. An empty Shown or Hidden is skipped, so the owner has to set
 * them before Run gets there.
 */
#include "ui/LocationSwitchScreen.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/CanvasGroupFade.h"
#include "engine/ui/CanvasGroup.h"

namespace CodeBase::UI {

namespace {
Engine::Tween FadeTo(Engine::World& world, Engine::CanvasGroup* group, float alpha, float duration)
{
    return FadeGroup(Engine::TweenManager::For(world), *group, alpha, duration);
}
} // namespace

void LocationSwitchScreen::Show()
{
    GetObject()->SetActive(true);
    if (Engine::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(0.0f);
    // Two runs at once would call Shown twice.
    _routines.Stop(_routine);
    _routine = _routines.Start(Run(this));
}

Engine::Routine LocationSwitchScreen::Run(LocationSwitchScreen* self)
{
    Engine::CanvasGroup* group = self->_canvasGroup.Get();
    if (group)
        FadeTo(self->GetWorld(), group, 1.0f, DisplayDuration);
    // Nominal times from Show: Shown at 0.3 + 0.4 = 0.7 s, the fade-out at 1.1 s, Hidden after 1.1
    // + 0.25 + 0.4 = 1.75 s.
    co_await Engine::WaitForSeconds(DisplayDuration + DelayDuration);
    if (self->Shown)
        self->Shown();
    co_await Engine::WaitForSeconds(DelayDuration);
    if (group)
        FadeTo(self->GetWorld(), group, 0.0f, FadeDuration);
    co_await Engine::WaitForSeconds(FadeDuration + DelayDuration);
    // Hidden destroys the cover, and with it this routine: it runs from the
    // tweens' update, once the routine has ended.
    Engine::Handle<LocationSwitchScreen> held = Engine::MakeHandle(self);
    // The handle yields null if the cover is destroyed before this call comes.
    Engine::TweenManager::For(self->GetWorld()).DelayedCall(0.0f, [held] {
        if (LocationSwitchScreen* screen = held.Get(); screen && screen->Hidden)
            screen->Hidden();
    });
}

} // namespace CodeBase::UI
