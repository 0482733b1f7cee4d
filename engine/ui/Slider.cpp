/*
 * Keeps a value within a range and maps it to and from positions along one axis of a rectangle.
 * Presses and drags go through UpdateDrag, which turns the pointer position into a fraction and
 * passes it on as a value. Value and range changes end in Set, which clamps, rounds, redraws and
 * then notifies. UpdateVisuals goes the other way, from value to the anchors of the fill and
 * handle.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

int Slider::Axis() const
{
    return (_direction == Direction::LeftToRight || _direction == Direction::RightToLeft) ? 0 : 1;
}

bool Slider::Reversed() const
{
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

void Slider::Set(float value, bool notify)
{
    // NaN and infinities are dropped and the old value stays.
    if (!std::isfinite(value))
        return;
    value = Mathf::Clamp(value, _min, _max);
    if (_wholeNumbers)
        value = std::nearbyint(value);
    // Compared after clamping and rounding, so dragging within one whole-number step raises no
    // event: with whole numbers in 0 to 10, 7.6 and 8.3 both give 8.
    const bool changed = value != _value;
    _value = value;
    // Runs even for an unchanged value, since SetRange can move its fraction. It comes before the
    // event, so listeners find the value and the visuals already updated.
    UpdateVisuals();
    if (changed && notify)
        _onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const
{
    // An empty range has no fraction to compute and counts as 0.
    return _max == _min ? 0.0f : Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(Mathf::Lerp(_min, _max, value));
}

void Slider::SetRange(float min, float max)
{
    _min = std::min(min, max);
    _max = std::max(min, max);
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool value)
{
    _wholeNumbers = value;
    Set(_value, true);
}

void Slider::SetDirection(Direction direction)
{
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect)
{
    _fill = MakeHandle(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    _handle = MakeHandle(rect);
    UpdateVisuals();
}

void Slider::OnUiEnable()
{
    Selectable::OnUiEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const float n = NormalizedValue();
    const int axis = Axis();
    if (RectTransform* fill = _fill.Get()) {
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        // At a fraction of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The other
        // axis keeps its full 0 to 1 span.
        if (Reversed())
            min[axis] = 1.0f - n;
        else
            max[axis] = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.Get()) {
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        min[axis] = max[axis] = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

// Measures against the handle's parent, else the fill's parent, else the slider's own rectangle,
// so the pointer and the anchors share one area. With a minimum of -100 and a length of 200, a
// local position of 50 gives 0.75, or 0.25 when reversed.
void Slider::UpdateDrag(const PointerEventData& data)
{
    RectTransform* area = nullptr;
    if (RectTransform* handle = _handle.Get())
        area = handle->ParentRect();
    if (area == nullptr)
        if (RectTransform* fill = _fill.Get())
            area = fill->ParentRect();
    if (area == nullptr)
        area = GetRectTransform();
    Vector2 local;
    if (area == nullptr || !data.LocalPosition(*area, local))
        return;
    const Rect rect = area->GetRect();
    const int axis = Axis();
    const float length = rect.Size()[axis];
    if (length <= 0.0f)
        return;
    float n = Mathf::Clamp01((local[axis] - rect.Min()[axis]) / length);
    if (Reversed())
        n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable())
        UpdateDrag(data);
}

void Slider::OnBeginDrag(PointerEventData& data)
{
    (void)data;
}

void Slider::OnDrag(PointerEventData& data)
{
    if (IsActiveAndEnabled() && IsInteractable())
        UpdateDrag(data);
}

} // namespace Engine
