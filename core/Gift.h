#pragma once

#include "core/CarModelId.h"
#include "core/GiftStatus.h"

namespace CodeBase::Data {

// A gift car as the gift service sees it during a run; never saved.
struct Gift {
    Gift() = default;
    explicit Gift(CarModelId id)
        : Id(id)
    {
    }

    CarModelId Id = CarModelId::StallionOld;
    GiftStatus Status = GiftStatus::Locked;
    int LevelToUnlock = 0; // computed by the gift service
};

} // namespace CodeBase::Data
