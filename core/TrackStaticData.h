#pragma once

#include <map>
#include <memory>

#include "core/ITrackLocation.h"
#include "core/LocationType.h"
#include "core/TrackPrefab.h"

namespace CodeBase::StaticData {

// Authored at "StaticData/World/TrackStaticData": the templates every track
// uses and the plans of the locations.
//
// This record holds what the rest of the game reads; the location plans are
// the track subsystem's. It derives its full record from this one and
// registers its reader for this type on the asset database before the static
// data service is built; without it the record has no plans and GetLocations
// is empty.
class TrackStaticData {
public:
    virtual ~TrackStaticData() = default;

    TrackPrefab Prefabs;

    using LocationMap = std::map<Data::LocationType, std::shared_ptr<Logic::Track::ITrackLocation>>;
    // Which plan serves each location.
    virtual LocationMap GetLocations() const { return {}; }
};

} // namespace CodeBase::StaticData
