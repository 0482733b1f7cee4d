/*
 * Turns the pointer's pixel position, not its canvas one, into a rectangle's local space.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

bool PointerEventData::LocalPosition(const RectTransform& rect, Vector2& local) const
{
    return rect.ScreenPointToLocal(screenPosition, local);
}

} // namespace Engine
