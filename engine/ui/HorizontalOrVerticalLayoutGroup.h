#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in a row or a column, `spacing` apart. Along the main axis each
// child gets its preferred size when there is room (between min and
// preferred when there is not), and surplus room goes to children in
// proportion to their flexible size. With ChildControl off a child keeps its
// own size and is only placed. ForceExpand gives every child a flexible size
// of at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return _controlWidth; }
    bool ChildControlHeight() const { return _controlHeight; }
    void SetChildControlSize(bool width, bool height);
    bool ChildForceExpandWidth() const { return _expandWidth; }
    bool ChildForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpand(bool width, bool height);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
        float& flexible) const;

    float _spacing = 0.0f;
    bool _controlWidth = true;
    bool _controlHeight = true;
    bool _expandWidth = false;
    bool _expandHeight = false;
};

} // namespace Engine
