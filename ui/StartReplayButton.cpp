/*
 * Slides the button in and out by tweening its anchored x, and passes a tap on to the replay if
 * one is set. Show and Hide use the same rect as tween target, so each stops the other's motion
 * and carries on from where the button stands.
 */
#include "ui/StartReplayButton.h"

#include "engine/scene/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "race/IRaceReplay.h"

namespace CodeBase::UI {

void StartReplayButton::OnButtonClick()
{
    if (_replay)
        _replay->Replay();
}

void StartReplayButton::Show(float delay)
{
    GetObject()->SetActive(true);
    auto* rect = GetObject()->GetComponent<Engine::RectTransform>();
    if (!rect)
        return;
    auto& tweens = Engine::TweenManager::For(GetWorld());
    // A Hide still running would otherwise complete later and deactivate the button just shown.
    tweens.Kill(rect);
    tweens
        .To<float>([rect] { return rect->AnchoredPosition().x; },
            [rect](float x) { rect->SetAnchoredPosition({x, rect->AnchoredPosition().y}); }, 0.0f, AnimationDuration)
        .SetDelay(delay)
        .SetTarget(rect)
        .SetLink(Engine::MakeHandle(rect));
}

void StartReplayButton::Hide()
{
    auto* rect = GetObject()->GetComponent<Engine::RectTransform>();
    // Without a rect there is nothing to slide, so the button goes inactive at once.
    if (!rect) {
        GetObject()->SetActive(false);
        return;
    }
    auto& tweens = Engine::TweenManager::For(GetWorld());
    tweens.Kill(rect);
    // A handle, because the object may be destroyed before the slide ends.
    Engine::Handle<Engine::Object> self = Engine::MakeHandle(GetObject());
    tweens
        .To<float>([rect] { return rect->AnchoredPosition().x; },
            [rect](float x) { rect->SetAnchoredPosition({x, rect->AnchoredPosition().y}); }, HiddenX, HideDuration)
        .SetTarget(rect)
        .SetLink(Engine::MakeHandle(rect))
        .OnComplete([self] {
            if (Engine::Object* object = self.Get())
                object->SetActive(false);
        });
}

} // namespace CodeBase::UI
