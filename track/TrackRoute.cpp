/*
 * Keeps the finished route and answers two questions about it: which point is nearest to a
 * position, and whether the main links lead to the finish. The first compares aim positions, the
 * second the points' own places.
 */
#include "track/TrackRoute.h"

#include <set>

namespace CodeBase::Logic::Track {

TrackRoute::TrackRoute(std::vector<std::unique_ptr<NavigationPathPoint>> owned, std::vector<INavigationPoint*> points,
    std::unique_ptr<NavigationPoint> initial)
    : _owned(std::move(owned))
    , _points(std::move(points))
    , _initial(std::move(initial))
{
}

INavigationPoint* TrackRoute::GetClosestPointTo(const Engine::Vector3& position) const
{
    INavigationPoint* closest = _initial.get();
    float best = (position - closest->Position()).SqrMagnitude();
    for (INavigationPoint* point : _points) {
        const float distance = (position - point->Position()).SqrMagnitude();
        if (distance < best) {
            best = distance;
            closest = point;
        }
    }
    return closest;
}

bool TrackRoute::ReachesFinish(const Engine::Vector3& finish, float tolerance) const
{
    // Walks the main links only: GetNext would draw from the game's generator.
    const NavigationPathPoint* point = nullptr;
    for (const auto& owned : _owned) {
        // The initial point hands out only the interface type; the matching owned point gives
        // access to NextPoint.
        if (owned.get() == _initial->GetNext(false))
            point = owned.get();
    }
    if (!point)
        return false;
    std::set<const NavigationPathPoint*> seen;
    while (point->NextPoint()) {
        // A point met twice means the links form a loop, which would otherwise never end.
        if (!seen.insert(point).second)
            return false;
        point = point->NextPoint();
    }
    return (point->WorldPosition() - finish).Magnitude() <= tolerance;
}

} // namespace CodeBase::Logic::Track
