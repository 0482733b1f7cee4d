#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/TrackPartData.h"

namespace CodeBase::Logic::Track {

// A part's waypoint chain for the computer drivers as authored: the point
// objects ("Point 1" .. "Point n", placed along the road every Spacing
// metres, the last one at the road's end, none at its start) and the
// per-point overrides the route follower reads.
class PartWaypoints : public Engine::Component {
public:
    PartWaypoints() = default;

    float Spacing() const { return _data.Spacing; }
    const std::vector<Engine::Handle<Engine::Object>>& Points() const { return _points; }
    // The override authored for a point (1-based index), or null.
    const PartWaypointData* OverrideFor(int index) const;

    void Set(PartWaypointsData data, std::vector<Engine::Handle<Engine::Object>> points)
    {
        _data = std::move(data);
        _points = std::move(points);
    }

private:
    PartWaypointsData _data;
    std::vector<Engine::Handle<Engine::Object>> _points;
};

} // namespace CodeBase::Logic::Track
