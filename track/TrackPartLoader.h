#pragma once

#include <span>
#include <string_view>

#include "track/TrackPartData.h"

namespace CodeBase::Logic::Track {

// Reads a part template file (see data/Track/README.md). A malformed file
// throws Engine::AssetError naming the resource path and the field; a road
// that cannot chain (a net turn, an end that is banked or not at width 1) is
// refused the same way. Keys the format does not know are logged and skipped.
class TrackPartLoader {
public:
    // The slot names kept for features that other code builds.
    static bool IsFeatureSlot(std::string_view key);
    // Every such slot name, in the format's order.
    static std::span<const std::string_view> FeatureSlots();

    static TrackPartData Parse(std::string_view path, std::string_view jsonText);
};

} // namespace CodeBase::Logic::Track
