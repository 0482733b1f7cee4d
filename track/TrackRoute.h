#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "track/INavigationPoint.h"
#include "track/NavigationPathPoint.h"
#include "track/NavigationPoint.h"

namespace CodeBase::Logic::Track {

// The computer drivers' route over the whole track: an initial point at the
// start gate followed by the waypoints of every part in track order. Built
// once per track by TrackRouteBuilder; it owns its points, so it stays
// usable after the track's objects are gone.
class TrackRoute {
public:
    // The route list is in route order; `owned` holds every waypoint (also the
    // last one, reached only as a successor).
    TrackRoute(std::vector<std::unique_ptr<NavigationPathPoint>> owned, std::vector<INavigationPoint*> points,
        std::unique_ptr<NavigationPoint> initial);

    INavigationPoint& InitialPoint() const { return *_initial; }
    const std::vector<INavigationPoint*>& Points() const { return _points; }

    // The initial point, or the first route point strictly nearer; ties keep
    // the earlier point (the initial point wins every tie).
    INavigationPoint* GetClosestPointTo(const Engine::Vector3& position) const;

    // For track checks: whether following the main links (no shortcut, no
    // alternative) from the initial point ends within `tolerance` metres of
    // `finish`, without running in a circle.
    bool ReachesFinish(const Engine::Vector3& finish, float tolerance) const;

private:
    std::vector<std::unique_ptr<NavigationPathPoint>> _owned;
    std::vector<INavigationPoint*> _points;
    std::unique_ptr<NavigationPoint> _initial;
};

} // namespace CodeBase::Logic::Track
