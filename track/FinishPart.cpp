/*
 * Lowers the given position, moves the part there, then rebuilds its splines and returns the
 * lowered position: a y of 2 comes back as 1.99.
 */
#include "track/FinishPart.h"

#include "engine/spline/Spline.h"

namespace CodeBase::Logic::Track {

Engine::Vector3 FinishPart::UpdatePosition(const Engine::Vector3& position)
{
    Engine::Vector3 placed = position;
    placed.y += VerticalOffset;
    GetTransform().SetPosition(placed);
    for (Engine::Spline* spline : GetObject()->GetComponentsInChildren<Engine::Spline>(true))
        spline->Rebuild();
    return placed;
}

} // namespace CodeBase::Logic::Track
