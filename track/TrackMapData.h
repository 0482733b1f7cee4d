#pragma once

#include <cstddef>
#include <vector>

#include "track/PartType.h"

namespace CodeBase::Logic::Track {

// The race parts of one SkyCity race: entry k is the template at PartIds[k]
// of the plan's array of type Types[k]. Both arrays have the same length and
// start out filled with zeros (SuperEasy 0).
struct TrackMapData {
    std::vector<PartType> Types;
    std::vector<int> PartIds;

    TrackMapData() = default;
    explicit TrackMapData(std::size_t length)
        : Types(length, PartType::SuperEasy)
        , PartIds(length, 0)
    {
    }

    std::size_t Length() const { return Types.size(); }

    friend bool operator==(const TrackMapData&, const TrackMapData&) = default;
};

} // namespace CodeBase::Logic::Track
