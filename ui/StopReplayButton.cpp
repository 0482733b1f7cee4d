/*
 * Shows and hides the stop button by scaling its object, and passes a tap on to the replay. Show
 * and Hide share one helper, so a new animation replaces the running one.
 */
#include "ui/StopReplayButton.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "race/IRaceReplay.h"

namespace CodeBase::UI {

namespace {

void ScaleTo(Engine::Object& object, float scale, float delay, std::function<void()> done)
{
    Engine::Transform* node = &object.GetTransform();
    auto& tweens = Engine::TweenManager::For(object.GetWorld());
    // The tween below takes the same node as its target, which lets the next call find it here;
    // otherwise two tweens could write one scale.
    tweens.Kill(node);
    auto tween = tweens
                     .To<float>([node] { return node->LocalScale().x; },
                         [node](float s) { node->SetLocalScale({s, s, s}); }, scale, StopReplayButton::AnimationDuration)
                     .SetDelay(delay)
                     .SetTarget(node)
                     .SetLink(Engine::MakeHandle(&object));
    if (done)
        tween.OnComplete(std::move(done));
}

} // namespace

void StopReplayButton::OnAwake()
{
    GetObject()->SetActive(false);
}

void StopReplayButton::OnButtonClick()
{
    if (_replay)
        _replay->StopReplay();
}

void StopReplayButton::Show()
{
    GetObject()->SetActive(true);
    // The object is active but has zero size throughout the 2.5-second delay.
    GetObject()->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    ScaleTo(*GetObject(), 1.0f, ShowDelay, nullptr);
}

void StopReplayButton::Hide()
{
    // The callback holds a handle and checks it, as the object may be gone when the shrinking
    // ends.
    Engine::Handle<Engine::Object> self = Engine::MakeHandle(GetObject());
    ScaleTo(*GetObject(), 0.0f, 0.0f, [self] {
        if (Engine::Object* object = self.Get())
            object->SetActive(false);
    });
}

} // namespace CodeBase::UI
