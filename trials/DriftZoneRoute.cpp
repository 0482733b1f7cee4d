/*
 * Finds the built drift zones under a track's container and sorts them by the track path's
 * progress at each zone's begin point. Without a container the list is empty.
 */
#include "trials/DriftZoneRoute.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "track/DriftZone.h"
#include "track/DriftZoneConfiguration.h"
#include "track/RaceTrack.h"
#include "track/TrackPath.h"

namespace CodeBase::Trials {

using Logic::Track::DriftZone;

bool DriftZoneRoute::IsBuilt(const DriftZone& zone)
{
    const auto* configuration = zone.GetComponent<Logic::Track::DriftZoneConfiguration>();
    return !configuration || configuration->Spline() != nullptr;
}

float DriftZoneRoute::RouteProgressOf(const DriftZone& zone, const Logic::Track::RaceTrack& track)
{
    return track.Path().ProgressionNormalizedAt(zone.GetBeginZoneTrackPoint().Position, true);
}

std::vector<DriftZone*> DriftZoneRoute::ZonesInRouteOrder(const Logic::Track::RaceTrack& track)
{
    std::vector<DriftZone*> zones;
    Engine::Object* container = track.Container();
    if (!container)
        return zones;
    for (DriftZone* zone : container->GetComponentsInChildren<DriftZone>(true)) {
        if (IsBuilt(*zone))
            zones.push_back(zone);
    }
    std::vector<std::pair<float, DriftZone*>> keyed;
    keyed.reserve(zones.size());
    // Progress is looked up once per zone here, so the sort compares stored numbers and does not
    // query the path again.
    for (DriftZone* zone : zones)
        keyed.emplace_back(RouteProgressOf(*zone, track), zone);
    // Stability settles ties: progress 0.5, 0.2, 0.5 gives the second zone, then the first, then
    // the third.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        zones[i] = keyed[i].second;
    return zones;
}

} // namespace CodeBase::Trials
