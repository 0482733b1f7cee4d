#include "track/TrackFeatureSlots.h"

namespace CodeBase::Logic::Track {

void TrackFeatureSlots::BuildProps(const TrackPartFeatureContext&, std::string_view) { }

} // namespace CodeBase::Logic::Track
