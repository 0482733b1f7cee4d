#pragma once

#include <vector>

#include "core/CarModelId.h"

namespace CodeBase::StaticData {

// The gift meter's rules, authored at "StaticData/Gifts/Default".
struct GiftsConfiguration {
    int PercentPerLevel = 10;
    int ExtraPercent = 30;
    std::vector<Data::CarModelId> Gifts; // in the order they are granted
};

} // namespace CodeBase::StaticData
