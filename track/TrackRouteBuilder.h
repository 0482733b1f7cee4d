#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/random/RandomFwd.h"
#include "track/TrackFwd.h"
#include "track/TrackRoute.h"

namespace CodeBase::Logic::Track {

// Joins the waypoint chains of the track's parts into one route:
//
//     TrackRouteBuilder(partPaths, startGate, finish, random).Build()
//
// Each part's chain ("Waypoints" below the part, see PartWaypoints) is read
// in order with its authored overrides; the last waypoint of a part is linked
// to the first of the next unless it has an authored link; every waypoint but
// the very last is numbered by its place on the route (from 1). The route
// starts with an initial point at the start gate facing +Z.
//
// A track with fewer than two waypoints in all cannot make such a route: the
// drivers then get the initial point followed by one point at the finish, and
// the log names the parts that brought no waypoints.
class TrackRouteBuilder {
public:
    TrackRouteBuilder(std::vector<PartPath*> partPaths, const Engine::Vector3& startGate, const Engine::Vector3& finish,
        Engine::Random& random);

    TrackRoute Build();

private:
    std::vector<PartPath*> _partPaths;
    Engine::Vector3 _startGate;
    Engine::Vector3 _finish;
    Engine::Random& _random;
};

} // namespace CodeBase::Logic::Track
