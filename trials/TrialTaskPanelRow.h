#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "trials/TrialTask.h"

namespace CodeBase::Trials {

// One task in the side panel: faint while pending, opaque with a small
// spring once started, a disc with a tick popping when done, a red disc and
// cross with a shake when failed. Its ring follows the progress and its
// value label (a counter such as 1/3) follows the task's value every frame.
class TrialTaskPanelRow final : public Engine::Component {
public:
    static constexpr float EmptyProgress = 0.0f;
    static constexpr float FullProgress = 1.0f;
    static constexpr float MarkOvershoot = 2.5f;
    static constexpr float Settled = 0.0f;
    static constexpr float ShakeRandomness = 0.0f;

    Engine::Handle<Engine::RectTransform> _body;
    Engine::Handle<Engine::CanvasGroup> _group;
    Engine::Handle<Engine::Text> _text;
    Engine::Handle<Engine::Text> _value;
    Engine::Handle<Engine::Object> _ringRoot;
    Engine::Handle<Engine::Image> _ring;
    Engine::Handle<Engine::Image> _disc;
    Engine::Handle<Engine::RectTransform> _mark;
    Engine::Handle<Engine::RectTransform> _cross;

    float _pendingAlpha = 0.45f;
    float _activeAlpha = 1.0f;
    Engine::Color _bonusColor{1.0f, 0.796f, 0.0f, 1.0f};
    Engine::Color _bonusMarkColor{0.227f, 0.173f, 0.0f, 1.0f};
    Engine::Color _doneColor{0.0f, 0.72f, 0.0f, 1.0f};
    Engine::Color _failedColor{0.878f, 0.188f, 0.247f, 1.0f};
    float _stateDuration = 0.25f;
    float _progressSpeed = 3.0f;
    float _resultDuration = 0.35f;
    float _activeSpringScale = 1.08f;
    float _doneSpringScale = 1.18f;
    float _springDuration = 0.4f;
    float _shakeStrength = 12.0f;
    int _shakeVibrato = 10;
    float _shakeDuration = 0.4f;

    void Show(std::shared_ptr<TrialTask> task);
    void RefreshText();

    void Update() override;
    void OnDestroy() override;

private:
    void OnStateChanged();
    void ShowValue();
    Engine::Color DiscColor() const;

    std::shared_ptr<TrialTask> _task;
    Engine::Subscription _changed;
};

} // namespace CodeBase::Trials
