#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

// One pop-up of the world message pool ("+1" over a coin): it grows in at a
// point of the track facing the camera, stays for its duration and shrinks
// away. The pool asks UpdateMessage every frame while any may be running.
class WorldMessageController : public Engine::Component {
public:
    static constexpr float ShowScaleDuration = 0.15f;
    static constexpr float HideScaleDuration = 0.3f;

    Engine::Handle<Engine::Text> label;

    void Init();
    // `facing`: the camera it turns to, may be null.
    void Show(const std::string& message, Engine::Vector3 position, const Engine::Transform* facing, float duration);
    // Ends the pop-up once its time is up; whether it is still running.
    bool UpdateMessage();
    bool IsActive() const { return _isActive; }

    void OnDestroy() override { _scale.Kill(); }

private:
    bool _isActive = false;
    float _duration = 0.0f;
    double _startTime = 0.0;
    Engine::Tween _scale;
};

} // namespace CodeBase::UI
