#pragma once

#include "core/LocationType.h"

namespace CodeBase::StaticData {

// Where quick matches may race: a location, its weight in the draw, and the
// range of race numbers.
struct QuickMatchPool {
    Data::LocationType Location = Data::LocationType::SkyCity;
    int Weight = 1;
    int FirstTrack = 26;
    int LastTrack = 96;
    bool SkipBonusTracks = true;

    bool operator==(const QuickMatchPool&) const = default;
};

} // namespace CodeBase::StaticData
