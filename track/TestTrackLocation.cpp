/*
 * Puts the configured race parts between start and finish in their given order; the race number
 * plays no role.
 */
#include "track/TestTrackLocation.h"

namespace CodeBase::Logic::Track {

std::vector<std::string> TestTrackLocation::ConfigurationFor(int)
{
    std::vector<std::string> parts;
    parts.reserve(RaceParts.size() + 2);
    parts.push_back(StartPart);
    parts.insert(parts.end(), RaceParts.begin(), RaceParts.end());
    parts.push_back(FinishPart);
    return parts;
}

} // namespace CodeBase::Logic::Track
