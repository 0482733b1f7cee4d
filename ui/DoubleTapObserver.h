#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace CodeBase::UI {

// Calls back on the second of two presses less than 0.35 s of game time
// apart; a third quick press only counts on (it toggles nothing), and a
// press after a longer pause starts counting at 1 again.
class DoubleTapObserver final : public Engine::Component, public Engine::IPointerDownHandler {
public:
    static constexpr float DoubleTapTimeThreshold = 0.35f;

    void SetCallback(std::function<void()> callback) { _callback = std::move(callback); }
    // One press at game time `now` (seconds).
    void Tap(double now);
    int TapCount() const { return _tapCount; }

    void OnPointerDown(Engine::PointerEventData& data) override;

private:
    std::function<void()> _callback;
    int _tapCount = 0;
    double _prevTapTime = -1.0e9;
};

} // namespace CodeBase::UI
