#pragma once

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/UIFwd.h"
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace Engine {

// Insets inside a layout group's rectangle, canvas units.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Base of the layout groups: they place and size their active children
// (those not ignoring layout) and report the size that takes, so groups nest
// and content size fitters can wrap them. Children are anchored to the
// group's top-left corner while it controls them.
class LayoutGroup : public UiBehaviour, public ILayoutElement, public ILayoutController {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(const RectOffset& padding);
    // Where children sit when they take less room than the group has.
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }

    void OnRectTransformDimensionsChange() override { SetLayoutDirty(); }

protected:
    // The children laid out, collected by CalculateLayoutInputHorizontal.
    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float TotalMin(int axis) const { return _totalMin[axis]; }
    float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return _totalFlexible[axis]; }
    // 0, 0.5 or 1: the child alignment along an axis (vertical counts from the top).
    float AlignmentOnAxis(int axis) const;
    // Offset from the start edge (left, top) that aligns content of that size.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child from the start edge (left or top) at pos, with size (or its own size).
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    // Marks the layout dirty after a setting changed.
    void Changed() const { SetLayoutDirty(); }

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;
    float _totalMin[2] = {0.0f, 0.0f};
    float _totalPreferred[2] = {0.0f, 0.0f};
    float _totalFlexible[2] = {0.0f, 0.0f};
};

} // namespace Engine
