/*
 * Chooses between the generator's two sources by race number; LastBeginnerRace itself still uses
 * the beginners table.
 */
#include "track/SeaPortTrackLocation.h"

namespace CodeBase::Logic::Track {

std::vector<std::string> SeaPortTrackLocation::ConfigurationFor(int race)
{
    if (race > TrackConfigGenerator::LastBeginnerRace)
        return Generator.GetFor(race);
    return Generator.GetBeginnerFor(race);
}

} // namespace CodeBase::Logic::Track
