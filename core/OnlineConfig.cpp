/*
 * Supplies the default quick-match pools and finds the one for the configured location.
 */
#include "core/OnlineConfig.h"

#include <algorithm>

namespace CodeBase::StaticData {

OnlineConfig::OnlineConfig()
    : QuickMatchPools{
        {Data::LocationType::SkyCity, 3, 26, 96, true},
        {Data::LocationType::Port, 1, 5, 99, false},
    }
{
}

const QuickMatchPool* OnlineConfig::FixedLocationPool() const
{
    const auto found = std::find_if(QuickMatchPools.begin(), QuickMatchPools.end(),
        [this](const QuickMatchPool& pool) { return pool.Location == QuickMatchLocation; });
    // The pointer leads into QuickMatchPools, so changing that vector can leave it dangling.
    return found == QuickMatchPools.end() ? nullptr : &*found;
}

} // namespace CodeBase::StaticData
