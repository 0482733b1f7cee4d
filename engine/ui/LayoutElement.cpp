/*
 * Stores authored layout sizes and marks the layout dirty when they change. The size setters share
 * Set, which does nothing for an equal value, so repeating a size costs no new layout; the ignore
 * flag and the priority mark it dirty on every call.
 */
#include "engine/ui/LayoutElement.h"

namespace Engine {

void LayoutElement::Set(float& field, float value)
{
    if (field == value)
        return;
    field = value;
    SetLayoutDirty();
}

void LayoutElement::SetIgnoreLayout(bool value)
{
    _ignoreLayout = value;
    SetLayoutDirty();
}
void LayoutElement::SetMinWidth(float value)
{
    Set(_minWidth, value);
}
void LayoutElement::SetMinHeight(float value)
{
    Set(_minHeight, value);
}
void LayoutElement::SetPreferredWidth(float value)
{
    Set(_preferredWidth, value);
}
void LayoutElement::SetPreferredHeight(float value)
{
    Set(_preferredHeight, value);
}
void LayoutElement::SetFlexibleWidth(float value)
{
    Set(_flexibleWidth, value);
}
void LayoutElement::SetFlexibleHeight(float value)
{
    Set(_flexibleHeight, value);
}
void LayoutElement::SetLayoutPriority(int value)
{
    _priority = value;
    SetLayoutDirty();
}

} // namespace Engine
