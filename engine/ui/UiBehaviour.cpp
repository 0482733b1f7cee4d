/*
 * Links a component to the canvas above it: enabling and disabling mark the structure dirty, and
 * size changes ask for a new layout. Without a canvas these requests do nothing.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

RectTransform* UiBehaviour::GetRectTransform() const
{
    return GetObject()->GetComponent<RectTransform>();
}

Canvas* UiBehaviour::GetCanvas() const
{
    return GetObject()->GetComponentInParent<Canvas>(true);
}

void UiBehaviour::SetLayoutDirty() const
{
    // Must come first, since the world and canvas lookups below need an object.
    if (GetObject() == nullptr)
        return;
    // Sizes set by a running layout pass are its own doing: nothing to redo.
    if (const UiSystem* system = GetWorld().GetSubsystem<UiSystem>(); system && system->InLayout())
        return;
    if (Canvas* canvas = GetCanvas())
        canvas->SetLayoutDirty();
}

void UiBehaviour::NotifyStructure() const
{
    if (Canvas* canvas = GetCanvas())
        canvas->SetStructureDirty();
}

void UiBehaviour::OnEnable()
{
    // The canvas is marked before the derived class's hook runs.
    NotifyStructure();
    OnUiEnable();
}

void UiBehaviour::OnDisable()
{
    NotifyStructure();
    OnUiDisable();
}

} // namespace Engine
