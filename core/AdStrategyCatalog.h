#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AdStrategy.h"

namespace CodeBase::StaticData {

// Authored at "StaticData/Ads/AdStrategyCatalog": the strategy used when
// nothing else is chosen and the strategies remote configuration can pick.
struct AdStrategyCatalog {
    static constexpr std::string_view LegacyGroup = "legacy";

    AdStrategy Default;
    std::vector<std::optional<AdStrategy>> Strategies; // an entry may be missing
    std::optional<AdStrategy> EditorOverride; // honoured only inside the data editor

    // The first present strategy with exactly that id, or null.
    const AdStrategy* StrategyFor(std::string_view id) const;
    // The ids of the present strategies in order, then "legacy".
    std::vector<std::string> Groups() const;
};

} // namespace CodeBase::StaticData
