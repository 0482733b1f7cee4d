/*
 * Hands the registry one function pointer per look-and-feel slot, under the key that names the
 * slot's list in a part.
 */
#include "track/TrackFeatureSlots.h"

#include "track/TrackPartFeatures.h"

namespace CodeBase::Logic::Track {

void TrackFeatureSlots::RegisterAll(TrackPartFeatures& features)
{
    features.Register("curbs", &BuildCurbs);
    features.Register("ramps", &BuildRamps);
    features.Register("borders", &BuildBorders);
    features.Register("props", &BuildProps);
    features.Register("scenery", &BuildScenery);
}

} // namespace CodeBase::Logic::Track
