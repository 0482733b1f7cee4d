#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A value between MinValue and MaxValue set by pressing or dragging along
// the slider. The fill rectangle stretches from the start to the value and
// the handle rectangle stands at the value (both by their anchors, inside
// their parents' rectangles, which are also the area a press maps to).
class Slider final : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return _value; }
    // Clamped to the range (rounded with WholeNumbers); raises OnValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);
    Event<float>& OnValueChanged() { return _onValueChanged; }

    RectTransform* FillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnUiEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data);
    int Axis() const;
    bool Reversed() const;

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Event<float> _onValueChanged;
    Handle<RectTransform> _fill;
    Handle<RectTransform> _handle;
};

} // namespace Engine
