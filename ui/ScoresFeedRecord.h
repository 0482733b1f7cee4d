#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIFwd.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

// One line of the race's score feed ("SPIN 360 +100"). Display pops it in
// with an elastic scale over 0.5 s, holds it 4 s, fades it over 0.15 s and
// then destroys the line, calling back first. All in game time.
class ScoresFeedRecord : public Engine::Component {
public:
    static constexpr float ShowDuration = 0.5f;
    static constexpr float Amplitude = 4.0f;
    static constexpr float Period = 0.3f;
    static constexpr float Duration = 4.0f;
    static constexpr float HideDuration = 0.15f;

    Engine::Handle<Engine::Text> _label;

    // The line's text; it stands at scale 0 until displayed.
    void Initialize(const std::string& message);
    void UpdateMessage(const std::string& message);
    void Display(std::function<void()> onRemoved);
    void MoveUp(float step);

    std::string Message() const;
    Engine::Vector2 Position() const;

    void OnDestroy() override { _tween.Kill(); }

private:
    static Engine::Routine Run(ScoresFeedRecord* self);

    std::function<void()> _onRemoved;
    Engine::Tween _tween;
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::UI
