#pragma once

#include <functional>

#include "engine/math/Vector2.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace CodeBase::UI {

// A toast's run: from its initial position it slides to its display
// position over 0.35 s, stays for its duration, slides out to its hide
// position over 0.45 s and calls back. Positions are anchored positions of
// the toast and may be set in its template; times are game time.
class NotificationAnimator : public Engine::Component {
public:
    static constexpr float ShowingDuration = 0.35f;
    static constexpr float HidingDuration = 0.45f;

    Engine::Vector2 _initialPosition{0.0f, 200.0f};
    Engine::Vector2 _displayPosition{0.0f, -90.0f};
    Engine::Vector2 _hidePosition{1000.0f, -90.0f};

    // Keeps the duration and stands the toast at its initial position.
    void Construct(float duration);
    void Play(std::function<void()> completeCallback);

    float DisplayDuration() const { return _duration; }
    void OnDestroy() override { _slide.Kill(); }

private:
    static Engine::Routine Run(NotificationAnimator* self, std::function<void()> completeCallback);

    float _duration = 0.0f;
    Engine::Tween _slide;
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::UI
