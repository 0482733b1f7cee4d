/*
 * Keeps one number in step with a slider and its label. A drag goes through SetValue and then
 * raises Changed, while a direct SetValue raises nothing.
 */
#include "ui/CameraSettingSlider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace CodeBase::UI {

void CameraSettingSlider::Awake()
{
    if (Engine::Slider* slider = _slider.Get()) {
        // A range narrower than 0.01 leaves the slider's own range in place.
        if (std::abs(_maxValue - _minValue) >= 0.01f)
            slider->SetRange(_minValue, _maxValue);
        slider->SetWholeNumbers(false);
    }
    SetValue(_value);
}

void CameraSettingSlider::OnEnable()
{
    _moved.Reset();
    if (Engine::Slider* slider = _slider.Get())
        _moved = slider->OnValueChanged().Subscribe([this](float value) {
            SetValue(value);
            Changed();
        });
}

void CameraSettingSlider::SetValue(float value)
{
    // Sorted because std::clamp is undefined when low exceeds high. NaN or infinity falls back to
    // low.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    _value = std::isfinite(value) ? std::clamp(value, low, high) : low;
    if (Engine::Slider* slider = _slider.Get())
        slider->SetValueWithoutNotify(_value);
    // A value of 0.442 with a factor of 100 reads "44.2".
    if (Engine::Text* label = _valueLabel.Get())
        label->SetText(fmt::format("{:.1f}", _value * _displayK));
}

Engine::Slider* CameraSettingSlider::SetInteractable(bool interactable)
{
    Engine::Slider* slider = _slider.Get();
    if (slider)
        slider->SetInteractable(interactable);
    return slider;
}

} // namespace CodeBase::UI
