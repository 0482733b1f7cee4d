#pragma once

#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/TweenFwd.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "trials/TrialTask.h"

namespace CodeBase::Trials {

// One task on the race HUD: it slides down into place and fades in when its
// task first changes, its ring follows the task's progress, and its result
// pops (a tick, green and a spring; or a cross, red and a shake), stays and
// fades, after which the card asks to be removed. Everything runs in game
// time: the race's time scale speeds it up with the race.
class TrialTaskCard final : public Engine::Component {
public:
    static constexpr float HiddenAlpha = 0.0f;
    static constexpr float VisibleAlpha = 1.0f;
    static constexpr float FullProgress = 1.0f;
    static constexpr float Settled = 0.0f;
    static constexpr float FadeInShare = 0.6f;
    static constexpr float RingSnapShare = 0.5f;
    static constexpr float MarkOvershoot = 2.5f;
    static constexpr float CrossOvershoot = 2.0f;
    static constexpr float SpringUpShare = 0.4f;
    static constexpr float ShakeRandomness = 0.0f;

    using Removed = std::function<void(TrialTaskCard&)>;

    // Authored parts.
    Engine::Handle<Engine::RectTransform> _body;
    Engine::Handle<Engine::CanvasGroup> _group;
    Engine::Handle<Engine::Image> _background;
    Engine::Handle<Engine::Text> _text;
    Engine::Handle<Engine::Object> _progress;
    Engine::Handle<Engine::Image> _ring;
    Engine::Handle<Engine::RectTransform> _mark;
    Engine::Handle<Engine::RectTransform> _cross;

    // Tuning (layout units, seconds, fills per second).
    Engine::Color _activeColor{0.16f, 0.18f, 0.23f, 0.92f};
    Engine::Color _doneColor{0.2f, 0.55f, 0.28f, 0.95f};
    Engine::Color _failedColor{0.62f, 0.2f, 0.18f, 0.95f};
    Engine::Vector2 _appearOffset{0.0f, 140.0f};
    float _springScale = 1.4f;
    float _springDuration = 0.45f;
    float _appearDuration = 0.35f;
    float _progressSpeed = 3.0f;
    float _resultDuration = 0.35f;
    float _holdDuration = 1.2f;
    float _hideDuration = 0.3f;
    float _shakeStrength = 70.0f;
    int _shakeVibrato = 10;
    float _shakeDuration = 0.6f;

    // Binds the task and plays the appearance (and the result at once when
    // the task is already finished). `onRemoved` runs once its result has faded.
    void Show(std::shared_ptr<TrialTask> task, Removed onRemoved);
    // Plays the result when the task has just finished; else nothing.
    void Refresh();
    void RefreshText();

    const TrialTask* Task() const { return _task.get(); }
    bool IsResolved() const { return _resolved; }

    void Update() override;
    void OnDestroy() override;

    // A scale spring of `rect`: up to `peak` over the first 40% with
    // out-quad easing, back to 1 over the rest with out-back; one tween, so
    // no later step of a sequence holds the scale at its start value.
    static Engine::Tween Spring(Engine::TweenManager& tweens, Engine::RectTransform& rect, float peak, float duration);

private:
    void PlayAppearance();
    void PlayDone();
    void PlayFailed();
    void AppendEnd(Engine::Sequence& sequence);
    const void* ResultTarget() const { return &_resolved; }

    std::shared_ptr<TrialTask> _task;
    Removed _onRemoved;
    bool _resolved = false;
    float _appearLeft = 0.0f; // game seconds of the appearance still to run
};

} // namespace CodeBase::Trials
