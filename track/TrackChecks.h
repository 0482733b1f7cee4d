#pragma once

#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// Checks a track validator runs on a built track.
class TrackChecks {
public:
    // Metres the route's last waypoint may lie from the end of the road.
    static constexpr float FinishTolerance = 20.0f;

    // Following the main links of the computer drivers' route from the start
    // gate ends at the finish: within `tolerance` metres of the end of the
    // track's road or of the finish part, without running in a circle.
    static bool RouteReachesFinish(const RaceTrack& track, float tolerance = FinishTolerance);
    // Checkpoint placement at this difficulty moves on at every gate by the
    // plain rule (no reserved stretch twice the spacing long that the
    // placement had to jump past).
    static bool CheckpointPlacementEnds(const RaceTrack& track, float difficulty);
};

} // namespace CodeBase::Logic::Track
