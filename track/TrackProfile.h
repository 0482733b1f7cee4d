#pragma once

#include "core/LocationType.h"

namespace CodeBase::Logic::Track {

// What every client of an online room builds its track from: equal profiles
// give equal tracks.
struct TrackProfile {
    int Seed = 0;
    Data::LocationType Location = Data::LocationType::Undefined;
    int Level = 0;

    friend bool operator==(const TrackProfile&, const TrackProfile&) = default;
};

} // namespace CodeBase::Logic::Track
