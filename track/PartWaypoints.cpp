/*
 * Looks up a waypoint's override by its own Index, so the list may be sparse and unordered; the
 * first match wins.
 */
#include "track/PartWaypoints.h"

namespace CodeBase::Logic::Track {

const PartWaypointData* PartWaypoints::OverrideFor(int index) const
{
    for (const PartWaypointData& point : _data.Overrides) {
        if (point.Index == index)
            return &point;
    }
    return nullptr;
}

} // namespace CodeBase::Logic::Track
