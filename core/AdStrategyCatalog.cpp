/*
 * Looks up advert strategies by id and lists the group names, stepping over missing entries both
 * times.
 */
#include "core/AdStrategyCatalog.h"

namespace CodeBase::StaticData {

// The pointer aims into Strategies, so it dangles once that vector reallocates.
const AdStrategy* AdStrategyCatalog::StrategyFor(std::string_view id) const
{
    for (const auto& strategy : Strategies) {
        if (strategy && strategy->Id == id)
            return &*strategy;
    }
    return nullptr;
}

std::vector<std::string> AdStrategyCatalog::Groups() const
{
    std::vector<std::string> groups;
    for (const auto& strategy : Strategies) {
        if (strategy)
            groups.push_back(strategy->Id);
    }
    groups.emplace_back(LegacyGroup);
    return groups;
}

} // namespace CodeBase::StaticData
