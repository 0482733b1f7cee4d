/*
 * Sizes the component's own rectangle along one axis at a time; the setters only store a mode and
 * call SetLayoutDirty, and Fit applies the mode when a layout callback runs.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    _horizontal = mode;
    SetLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    _vertical = mode;
    SetLayoutDirty();
}

void ContentSizeFitter::Fit(int axis)
{
    RectTransform* rect = GetRectTransform();
    const FitMode mode = axis == 0 ? _horizontal : _vertical;
    // An unconstrained axis returns here, leaving its current size alone.
    if (rect == nullptr || mode == FitMode::Unconstrained)
        return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

} // namespace Engine
