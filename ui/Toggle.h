#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase::UI {

// The consent dialogs' own on/off switch: a track (`_background`) tinted
// `_onColor` or `_offColor` and a knob (`_handle`) resting `_handleOffset`
// units right of the centre when on, left when off. A click on it flips it.
// Templates name it "ConsentToggle" (the toolkit's own switch has the name
// "Toggle" there).
class Toggle final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr float DefaultHandleOffset = 32.0f;

    // Authored parts.
    Engine::Handle<Engine::Image> _background;
    Engine::Handle<Engine::RectTransform> _handle;
    Engine::Color _onColor{0.27f, 0.78f, 0.42f, 1.0f};
    Engine::Color _offColor{0.70f, 0.73f, 0.80f, 1.0f};
    float _handleOffset = DefaultHandleOffset;

    // One callback, called after every switch (On, Off or a click).
    std::function<void()> Changed;

    bool IsOn() const { return _isOn; }
    void On() { Set(true); }
    void Off() { Set(false); }
    // A disabled switch ignores clicks.
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    void OnPointerClick(Engine::PointerEventData& data) override;

private:
    void Set(bool on);
    void UpdateState();

    bool _isOn = false;
};

} // namespace CodeBase::UI
