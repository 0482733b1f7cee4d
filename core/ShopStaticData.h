#pragma once

#include <vector>

#include "core/RimPartData.h"
#include "core/SpoilerPartData.h"

namespace CodeBase::StaticData {

// The garage's parts, authored at "StaticData/Shop/ShopStaticData".
struct ShopStaticData {
    std::vector<RimPartData> Rims;
    std::vector<SpoilerPartData> Spoilers;
};

} // namespace CodeBase::StaticData
