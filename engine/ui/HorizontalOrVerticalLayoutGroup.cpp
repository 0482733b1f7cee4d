/*
 * Adds up what the children of a row or column want, then shares the real size out among them.
 * CalcAlongAxis stores the totals of an axis and SetChildrenAlongAxis reads them back, so the
 * first must run before the second on the same axis. Both get a child's sizes from ChildSizes and
 * therefore agree on them. Along the main axis sizes add up; across it the largest child decides.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing)
{
    _spacing = spacing;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height)
{
    _controlWidth = width;
    _controlHeight = height;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height)
{
    _expandWidth = width;
    _expandHeight = height;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, bool control, bool expand,
    float& min, float& preferred, float& flexible) const
{
    if (!control) {
        // An uncontrolled child reports its current size as both min and preferred, so a lack of
        // room cannot shrink its slot.
        min = child.Size()[axis];
        preferred = min;
        flexible = 0.0f;
    } else {
        LayoutUtility::GetSizes(child, axis, min, preferred, flexible);
    }
    if (expand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True for the height of a row and the width of a column.
    const bool acrossMainAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        // With padding 10, spacing 5 and children preferring 50 and 80, the cross axis asks for 80
        // + 10 = 90 and the main axis for 10 + 55 + 85 - 5 = 145.
        if (acrossMainAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, but n children have n - 1 gaps. An empty group added none and
    // keeps its bare padding.
    if (!acrossMainAxis && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const RectTransform* own = GetRectTransform();
    if (own == nullptr)
        return;
    const float size = own->Size()[axis];
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    const float alignment = AlignmentOnAxis(axis);
    const float padding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    const bool acrossMainAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    if (acrossMainAxis) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // A flexible child fills the inner size, others stop at their preferred size, and none
            // goes below its min even if it then sticks out. With inner 100, min 20 and preferred
            // 60, the result is 60, or 100 when flexible.
            const float required = std::clamp(inner, min, flexible > 0.0f ? std::max(min, size) : preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned within its slot: 60 wide in a slot of
                // 100 at alignment 0.5 moves by 20.
                const float offset = (required - child->Size()[axis]) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    float pos = axis == 0 ? Padding().left : Padding().top;
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0.0f) {
        // With nobody to take the surplus the whole block is aligned instead. Otherwise it is
        // shared per unit of flexible size: a surplus of 60 over a total of 3 gives 20 a unit, so
        // a child with 2 grows by 40.
        if (TotalFlexible(axis) == 0.0f)
            pos = StartOffset(axis, TotalPreferred(axis) - padding);
        else if (TotalFlexible(axis) > 0.0f)
            flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    float minToPreferred = 0.0f;
    // How far the group has got from min to preferred: size 150 between 100 and 200 gives 0.5, so
    // a child with min 20 and preferred 60 gets 40. Equal totals would divide by zero.
    if (TotalMin(axis) != TotalPreferred(axis))
        minToPreferred = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, minToPreferred) + flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offset = (childSize - child->Size()[axis]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offset);
        }
        // Advances by the slot, not by the child's own size, so expanded slots also spread
        // children that are not controlled.
        pos += childSize + _spacing;
    }
}

} // namespace Engine
