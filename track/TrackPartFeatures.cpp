/*
 * Keeps at most one builder per feature slot, refusing unknown and taken slots at registration.
 */
#include "track/TrackPartFeatures.h"

#include <stdexcept>

#include "track/TrackPartLoader.h"

namespace CodeBase::Logic::Track {

void TrackPartFeatures::Register(std::string slot, Builder builder)
{
    if (!TrackPartLoader::IsFeatureSlot(slot))
        throw std::logic_error("TrackPartFeatures: '" + slot + "' is not a slot of the part format");
    if (Has(slot))
        throw std::logic_error("TrackPartFeatures: slot '" + slot + "' already has a builder");
    _builders.emplace(std::move(slot), std::move(builder));
}

const TrackPartFeatures::Builder* TrackPartFeatures::Find(std::string_view slot) const
{
    const auto it = _builders.find(slot);
    // Points into the map, whose nodes don't move, so later registrations leave it valid.
    return it == _builders.end() ? nullptr : &it->second;
}

} // namespace CodeBase::Logic::Track
