/*
 * Turns the waypoint objects of the parts into linked navigation points and joins them into a
 * TrackRoute. ReadChain makes one part's chain and applies its overrides; Build strings the chains
 * together, renumbers the points and starts them. All points live in one owning list, and the
 * chains and the route only hold raw pointers into it, so that list moves into the TrackRoute
 * along with them.
 */
#include "track/TrackRouteBuilder.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "track/PartPath.h"
#include "track/PartWaypoints.h"

namespace CodeBase::Logic::Track {

namespace {

using Owned = std::vector<std::unique_ptr<NavigationPathPoint>>;

// A part's authored chain: one point per waypoint object, linked in order,
// with the part's overrides (links by index stay within the part).
std::vector<NavigationPathPoint*> ReadChain(
    const PartWaypoints& waypoints, const std::string& partName, Engine::Random& random, Owned& owned)
{
    std::vector<NavigationPathPoint*> chain;
    for (const Engine::Handle<Engine::Object>& handle : waypoints.Points()) {
        const Engine::Object* object = handle.Get();
        // An object that is gone yields no point and leaves no gap in the numbering, since numbers
        // follow the size of the chain.
        if (!object)
            continue;
        const Engine::Transform& transform = object->GetTransform();
        owned.push_back(std::make_unique<NavigationPathPoint>(
            random, transform.Position(), transform.Forward(), transform.Right()));
        NavigationPathPoint* point = owned.back().get();
        point->SetIndex(static_cast<int>(chain.size()) + 1);
        chain.push_back(point);
    }
    // Authored links count from 1: with three waypoints, 3 gives chain[2], while 0 and 4 give a
    // warning and null, and the caller then drops that link.
    auto at = [&](int index) -> NavigationPathPoint* {
        if (index < 1 || index > static_cast<int>(chain.size())) {
            Engine::Log::Warning("Track",
                "part '" + partName + "': waypoint " + std::to_string(index) + " does not exist; link ignored");
            return nullptr;
        }
        return chain[static_cast<std::size_t>(index - 1)];
    };
    // Written as i + 1 < size because size - 1 would wrap around on an empty chain.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        chain[i]->ConnectTo(chain[i + 1]);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const PartWaypointData* found = waypoints.OverrideFor(static_cast<int>(i) + 1);
        if (!found)
            continue;
        const PartWaypointData& authored = *found;
        NavigationPathPoint* point = chain[i];
        point->SetCustomOffset(authored.CustomOffset);
        point->SetExtraRadius(authored.ExtraRadius);
        // Zero stands for no shortcut and is skipped silently.
        if (authored.Shortcut != 0) {
            if (NavigationPathPoint* target = at(authored.Shortcut))
                point->MakeShortcutConnectionTo(target);
        }
        for (int alternative : authored.Alternatives) {
            if (NavigationPathPoint* target = at(alternative))
                point->AddAlternative(target);
        }
    }
    // Comes after links and offsets because the aim depends on both the next point and the custom
    // offset.
    for (NavigationPathPoint* point : chain)
        point->DefineTargetPosition();
    return chain;
}

} // namespace

TrackRouteBuilder::TrackRouteBuilder(std::vector<PartPath*> partPaths, const Engine::Vector3& startGate,
    const Engine::Vector3& finish, Engine::Random& random)
    : _partPaths(std::move(partPaths))
    , _startGate(startGate)
    , _finish(finish)
    , _random(random)
{
}

TrackRoute TrackRouteBuilder::Build()
{
    Owned owned;
    std::vector<NavigationPathPoint*> raw;
    std::string withoutWaypoints;
    for (PartPath* path : _partPaths) {
        if (!path)
            continue;
        const std::string& name = path->GetObject()->Name();
        const PartWaypoints* waypoints = path->GetObject()->GetComponentInChildren<PartWaypoints>(true);
        const std::size_t before = raw.size();
        if (waypoints) {
            for (NavigationPathPoint* point : ReadChain(*waypoints, name, _random, owned))
                raw.push_back(point);
        }
        // Catches a part without the component as well as one whose chain came out empty; the
        // names build up as 'A', 'B'.
        if (raw.size() == before)
            withoutWaypoints += (withoutWaypoints.empty() ? "'" : ", '") + name + "'";
    }

    std::vector<INavigationPoint*> route;
    if (raw.size() < 2) {
        Engine::Log::Warning("Track",
            "route: " + std::to_string(raw.size()) + " waypoint(s) on the whole track (none on "
                + (withoutWaypoints.empty() ? std::string("any part") : withoutWaypoints)
                + "); the computer drivers head straight for the finish");
        // Drops the lone waypoint, if there was one; raw may then point to freed memory and is not
        // read again.
        owned.clear();
        const Engine::Vector3 span = _finish - _startGate;
        // A finish on top of the gate gives no direction to normalize, so forward is used instead.
        const Engine::Vector3 forward
            = span.Magnitude() > NavigationPathPoint::MinDirection ? span.Normalized() : Engine::Vector3::Forward();
        owned.push_back(std::make_unique<NavigationPathPoint>(
            _random, _finish, forward, Engine::Vector3::Cross(Engine::Vector3::Up(), forward)));
        NavigationPathPoint* finish = owned.back().get();
        finish->SetIndex(1);
        finish->DefineTargetPosition();
        finish->Start();
        route.push_back(finish);
    } else {
        // The last waypoint stays out of the list: six waypoints give five route points, and the
        // sixth is reached as the successor of the fifth and keeps its number within its part.
        for (std::size_t i = 0; i + 1 < raw.size(); ++i) {
            NavigationPathPoint* point = raw[i];
            // Inside a chain the links already exist, so this joins the end of one part to the
            // start of the next.
            if (!point->NextPoint())
                point->ConnectTo(raw[i + 1]);
            point->SetIndex(static_cast<int>(i) + 1);
            // Repeated here because a chain's end has only now received a next point to aim by.
            point->DefineTargetPosition();
            route.push_back(point);
        }
        // Starts all points, the last one too, once the links are complete.
        for (NavigationPathPoint* point : raw)
            point->Start();
    }
    auto initial = std::make_unique<NavigationPoint>(_startGate, Engine::Vector3::Forward(), route.front());
    // Moving the vector of unique_ptr leaves the points where they are, so the raw pointers in
    // route and initial stay valid.
    return TrackRoute(std::move(owned), std::move(route), std::move(initial));
}

} // namespace CodeBase::Logic::Track
