#pragma once

#include <string>
#include <vector>

#include "core/TrialLastResult.h"

namespace CodeBase::Trials {

// The trials record, saved under "trials"; the trials service owns its rules.
// The public fields are the saved keys, in order.
struct TrialsProgress {
    std::vector<std::string> PassedStages;
    std::vector<std::string> EarnedBonuses;
    std::vector<std::string> ClaimedRewards;
    std::vector<std::string> ClaimedBonuses;
    TrialLastResult LastResult;
    bool WindowOpened = false;

    bool operator==(const TrialsProgress&) const = default;
};

} // namespace CodeBase::Trials
