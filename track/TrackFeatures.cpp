/*
 * Fills one registry from two sources: the race builders, which need the services, then the
 * look-and-feel builders, which take none.
 */
#include "track/TrackFeatures.h"

#include "track/TrackFeatureSlots.h"
#include "track/TrackRaceFeatures.h"

namespace CodeBase::Logic::Track {

void TrackFeatures::RegisterAll(TrackPartFeatures& features, const TrackFeatureServices& services)
{
    TrackRaceFeatures::Register(features, services);
    TrackFeatureSlots::RegisterAll(features);
}

} // namespace CodeBase::Logic::Track
