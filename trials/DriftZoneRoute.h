#pragma once

#include <vector>

#include "track/TrackFwd.h"

namespace CodeBase::Trials {

// The drift zones of a stage track in the order the route reaches them
// (zones with equal progress keep their hierarchy order), and their labels.
struct DriftZoneRoute {
    static constexpr int FirstNumber = 1;

    // Every built zone under the track's container, inactive ones included.
    static std::vector<Logic::Track::DriftZone*> ZonesInRouteOrder(const Logic::Track::RaceTrack& track);
    // No configuration, or a configuration whose road spline is set.
    static bool IsBuilt(const Logic::Track::DriftZone& zone);
    // The track path's share at the zone's begin point.
    static float RouteProgressOf(const Logic::Track::DriftZone& zone, const Logic::Track::RaceTrack& track);
};

} // namespace CodeBase::Trials
