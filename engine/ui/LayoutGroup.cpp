/*
 * Gathers the children a layout group controls, stores its size totals and turns its alignment
 * into offsets. CalculateLayoutInputHorizontal must run before the children are measured or
 * placed, as it rebuilds the list. Axis 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutGroup::SetPadding(const RectOffset& padding)
{
    _padding = padding;
    Changed();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment)
{
    _childAlignment = alignment;
    Changed();
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Rebuilt from scratch on each call, since the list holds raw pointers to children that may
    // since have been removed or deactivated.
    _rectChildren.clear();
    for (Transform* child : GetTransform().Children()) {
        Object& object = child->GetObject();
        if (!object.ActiveInHierarchy() || object.IsDestroyed())
            continue;
        auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr || LayoutUtility::IgnoresLayout(*rect))
            continue;
        _rectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const
{
    const int anchor = static_cast<int>(_childAlignment);
    // The anchor counts row by row, three to a row: 5 gives column 2 and row 1, so 1 across and
    // 0.5 down.
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const RectTransform* rect = GetRectTransform();
    const float available = rect ? rect->Size()[axis] : 0.0f;
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float surplus = available - required;
    // Width 200, padding 10 each side and content 100 leave 80 spare; centred, the content starts
    // at 10 + 40 = 50.
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size)
{
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos)
{
    SetChildAlongAxis(child, axis, pos, child.Size()[axis]);
}

} // namespace Engine
