/*
 * Places the start part by its road spline and returns the position Place gives back.
 */
#include "track/StartPart.h"

#include "track/RoadPartPlacement.h"

namespace CodeBase::Logic::Track {

Engine::Vector3 StartPart::UpdatePosition(const Engine::Vector3& position)
{
    return RoadPartPlacement::Place(*this, _road.Get(), position, VerticalOffset);
}

} // namespace CodeBase::Logic::Track
