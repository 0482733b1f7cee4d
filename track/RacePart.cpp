/*
 * Hands placement to RoadPartPlacement with this part's road and vertical offset, returning its
 * result unchanged.
 */
#include "track/RacePart.h"

#include "track/RoadPartPlacement.h"

namespace CodeBase::Logic::Track {

Engine::Vector3 RacePart::UpdatePosition(const Engine::Vector3& position)
{
    return RoadPartPlacement::Place(*this, _road.Get(), position, VerticalOffset());
}

} // namespace CodeBase::Logic::Track
