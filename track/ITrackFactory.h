#pragma once

#include <optional>

#include "core/ITrackLocation.h"
#include "core/LocationType.h"
#include "engine/scene/SceneFwd.h"
#include "track/RaceTrack.h"
#include "track/TrackFwd.h"
#include "track/TrackProfile.h"

namespace CodeBase::Logic::Track {

// The single entry point that turns a location plan and a level into a race track.
class ITrackFactory {
public:
    virtual ~ITrackFactory() = default;

    // The campaign track of the current location at its reached level. With a
    // seed, the game's generator is seeded first; without, it is not touched.
    virtual RaceTrack CreateTrack(std::optional<int> seed = std::nullopt) = 0;
    // The track of the profile's location and level, built right after
    // seeding the game's generator with the profile's seed.
    virtual RaceTrack CreateTrack(const TrackProfile& profile) = 0;
    // The track of a given plan and level (trial stages): no seeding, no mesh merging.
    virtual RaceTrack CreateTrack(ITrackLocation& location, int level) = 0;
    // The plan of a location; throws std::logic_error for a location the
    // static data does not hold.
    virtual ITrackLocation& LocationFor(Data::LocationType location) const = 0;
    // The scenery of a location: its environment template made under `root`;
    // null when the template is missing or has no environment at its root.
    virtual ILocationEnvironment* CreateEnvironment(Engine::Object& root, ITrackLocation& location)
    {
        (void)root;
        (void)location;
        return nullptr;
    }
};

} // namespace CodeBase::Logic::Track
