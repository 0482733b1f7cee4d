#pragma once

#include <functional>

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"

namespace CodeBase::Infrastructure {

// A full-screen cover that hides a scene for its first moments: opaque for
// FadeDelay seconds of game time, then it fades to transparent over
// FadeDuration and its object is deactivated.
//
// The image it fades is whatever the scene puts on the curtain's object; the
// curtain drives it through SetOpacityTarget (the screen toolkit's image
// when there is one). Opacity() reads what was set last.
class Curtain : public Engine::Component {
public:
    static constexpr float FadeDelay = 0.4f;
    static constexpr float FadeDuration = 0.15f;

    // Where the opacity goes (0 transparent, 1 opaque).
    void SetOpacityTarget(std::function<void(float)> target) { _target = std::move(target); }
    float Opacity() const { return _opacity; }

    void Start() override;

private:
    static Engine::Routine Fade(Curtain* self);
    void SetOpacity(float opacity);

    std::function<void(float)> _target;
    float _opacity = 1.0f;
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::Infrastructure
