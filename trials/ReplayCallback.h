#pragma once

#include <functional>

#include "race/IRaceReplay.h"

namespace CodeBase::Trials {

// A visible effect a goal recorded, so that the replay of the race shows it
// again at that moment.
struct ReplayCallback {
    // Nothing without a replay (a device too small to record one).
    static void Record(Race::IRaceReplay* replay, std::function<void()> effect)
    {
        if (replay && effect)
            replay->RecordAction(std::move(effect));
    }
};

} // namespace CodeBase::Trials
