#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenFwd.h"
#include "engine/ui/CanvasGroup.h"

namespace CodeBase::Trials {

// An animated gesture on the race HUD that shows the player how a trick is
// made: hidden when created; Show() grows it in from `_appearScale` while
// it fades in, then loops its gesture until Hide(). Show() while it appears
// or loops starts again from the hidden, small state. Stopping an animation
// ends it where it stands, without its completion.
//
// A gesture (DoubleTapHint, SwipeHint) lays out one pass of its loop in
// BuildLoop and puts its pictures back at the loop's start in ResetGesture.
// Times are seconds of game time.
class GestureHint : public Engine::Component {
public:
    static constexpr float HiddenAlpha = 0.0f;
    static constexpr float VisibleAlpha = 1.0f;

    Engine::Handle<Engine::CanvasGroup> _group; // the whole hint's transparency
    float _appearDuration = 0.45f;
    float _appearScale = 0.4f;
    Engine::Ease _appearEase = Engine::Ease::OutBack;
    float _appearOvershoot = 2.2f;
    float _fadeDuration = 0.25f;

    void Show();
    void Hide();
    bool IsLooping() const { return _loop.IsActive(); }
    bool IsAppearing() const { return _fade.IsActive(); }
    // Seconds of one pass of the looping gesture; 0 while not looping.
    float LoopSeconds() const { return _loop.IsActive() ? _loop.Duration(false) : 0.0f; }

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void BuildLoop(Engine::Sequence& sequence) = 0;
    virtual void ResetGesture(float alpha) = 0;
    // The look the hint is authored with; an authoring aid, not called in play.
    virtual void ResetAuthoredView() { }

    Engine::TweenManager& Tweens() const;
    // Starts the tween `make` gives `at` seconds into each pass (it lasts
    // `duration`). Each step is its own tween, made when its time comes, so it
    // starts from the value the steps before it left: several steps may move
    // one picture in turn.
    void Schedule(Engine::Sequence& sequence, float at, float duration, std::function<Engine::Tween()> make);
    // Ends the pass `rest` seconds after its last step.
    void EndPass(Engine::Sequence& sequence, float rest);

private:
    void StopAnimations();
    void HideInstantly();
    void StartLoop();

    Engine::Tween _loop;
    Engine::Tween _fade;
    float _passEnd = 0.0f; // seconds of the pass being built, before its rest
};

} // namespace CodeBase::Trials
