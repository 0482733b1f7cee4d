#pragma once

#include <vector>

#include "core/SpoilerId.h"
#include "core/WheelRimId.h"

namespace CodeBase::Data {

// Rims and spoilers bought apart from cars, in the order bought. The adders
// do not check for duplicates: callers check ownership first.
class OwnedItems {
public:
    std::vector<WheelRimId> Rims;
    std::vector<SpoilerId> Spoilers;

    void AddRims(WheelRimId rimId) { Rims.push_back(rimId); }
    void AddSpoiler(SpoilerId id) { Spoilers.push_back(id); }
};

} // namespace CodeBase::Data
