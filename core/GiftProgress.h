#pragma once

#include <vector>

#include "core/CarModelId.h"
#include "engine/base/Event.h"

namespace CodeBase::Data {

// The gift meter and the gift cars received so far; saved under "gift".
class GiftProgress {
public:
    int Percent = 0;
    std::vector<CarModelId> ReceivedGifts;

    // Raised after AddPercent changed Percent. Not saved.
    Engine::Event<> Changed;

    // No event and no duplicate check.
    void AddReceivedGift(CarModelId modelId) { ReceivedGifts.push_back(modelId); }
    // Percent rises by `add` but never above `limit`; raises Changed.
    void AddPercent(int add, int limit);
    // Quietly empties the meter (the gift screen shows the reset itself).
    void ResetPercent() { Percent = 0; }
};

} // namespace CodeBase::Data
