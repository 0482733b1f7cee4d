#pragma once

#include <string>

namespace CodeBase::Trials {

// The outcome of the stage run last finished, shown again when the trials
// window opens.
struct TrialLastResult {
    std::string TrialId;
    std::string StageId;
    bool Passed = false;
    bool BonusEarned = false;

    // No stage named: nothing to show.
    bool IsEmpty() const { return StageId.empty(); }

    bool operator==(const TrialLastResult&) const = default;
};

} // namespace CodeBase::Trials
