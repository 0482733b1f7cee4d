/*
 * Answers yes-or-no questions about a built track from its route, its road and a trial checkpoint
 * plan.
 */
#include "track/TrackChecks.h"

#include "track/CheckpointsBuilder.h"
#include "track/RaceTrack.h"

namespace CodeBase::Logic::Track {

bool TrackChecks::RouteReachesFinish(const RaceTrack& track, float tolerance)
{
    const TrackRoute* route = track.Route();
    // Without a route there is nothing to follow, so the check fails rather than passing by
    // default.
    if (!route)
        return false;
    const Engine::Vector3 roadEnd = track.Path().GetResultAt(track.Path().Length()).position;
    return route->ReachesFinish(roadEnd, tolerance) || route->ReachesFinish(track.FinishPosition(), tolerance);
}

bool TrackChecks::CheckpointPlacementEnds(const RaceTrack& track, float difficulty)
{
    return !CheckpointsBuilder::PlanFor(track.Path(), CheckpointsBuilder::SpacingFor(difficulty)).JumpedStretch;
}

} // namespace CodeBase::Logic::Track
