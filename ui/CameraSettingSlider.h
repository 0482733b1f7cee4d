#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace CodeBase::UI {

// One slider of the camera settings window (height, distance, angle, field
// of view): its value is held to the authored range and shown with one
// decimal, times the display factor. Moving it raises Changed.
class CameraSettingSlider : public Engine::Component {
public:
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    float _displayK = 1.0f;
    Engine::Handle<Engine::Slider> _slider;
    Engine::Handle<Engine::Text> _valueLabel;

    Engine::Event<> Changed;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _moved.Reset(); }

    float Value() const { return _value; }
    // Clamped to the range, then shown and moved to.
    void SetValue(float value);
    Engine::Slider* SetInteractable(bool interactable);

private:
    Engine::Subscription _moved;
};

} // namespace CodeBase::UI
