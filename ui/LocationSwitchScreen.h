#pragma once

#include <functional>

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UIFwd.h"
#include "engine/ui/CanvasGroup.h"

namespace CodeBase::UI {

// The full-screen cover of a location switch: it fades in over 0.3 s,
// holds 0.4 s, calls Shown (the location switches behind it), holds 0.4 s,
// fades out over 0.25 s, holds 0.4 s and calls Hidden (its owner destroys
// it). About 2 s of game time in all.
class LocationSwitchScreen : public Engine::Component {
public:
    static constexpr float DisplayDuration = 0.3f;
    static constexpr float FadeDuration = 0.25f;
    static constexpr float DelayDuration = 0.4f;

    Engine::Handle<Engine::CanvasGroup> _canvasGroup;
    std::function<void()> Shown;
    std::function<void()> Hidden;

    void Initialize() { }
    void Show();
    bool IsRunning() const { return _routine.Running(); }

private:
    static Engine::Routine Run(LocationSwitchScreen* self);

    Engine::RoutineRunner _routines{*this};
    Engine::RoutineHandle _routine;
};

} // namespace CodeBase::UI
