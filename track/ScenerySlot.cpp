#include "track/TrackFeatureSlots.h"

namespace CodeBase::Logic::Track {

void TrackFeatureSlots::BuildScenery(const TrackPartFeatureContext&, std::string_view) { }

} // namespace CodeBase::Logic::Track
