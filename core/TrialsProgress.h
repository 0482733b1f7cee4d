#pragma once

#include <string>
#include <vector>

#include "core/TrialLastResult.h"

namespace CodeBase::Trials {

// The trials record, saved under "trials"; the trials service owns its rules
// and saves after calling these (none of them saves). The public fields are
// the saved keys, in order; ids compare exactly.
struct TrialsProgress {
    std::vector<std::string> PassedStages; // in order of first pass, no duplicates
    std::vector<std::string> EarnedBonuses;
    std::vector<std::string> ClaimedRewards; // trial ids
    std::vector<std::string> ClaimedBonuses; // stage ids
    TrialLastResult LastResult;
    bool WindowOpened = false;

    bool IsPassed(const std::string& stageId) const { return Contains(PassedStages, stageId); }
    bool IsBonusEarned(const std::string& stageId) const { return Contains(EarnedBonuses, stageId); }
    bool IsRewardClaimed(const std::string& trialId) const { return Contains(ClaimedRewards, trialId); }
    bool IsBonusClaimed(const std::string& stageId) const { return Contains(ClaimedBonuses, stageId); }

    // Each appends the id unless it is already listed.
    void RegisterPass(const std::string& stageId) { AddOnce(PassedStages, stageId); }
    void RegisterBonus(const std::string& stageId) { AddOnce(EarnedBonuses, stageId); }
    void RegisterClaimedReward(const std::string& trialId) { AddOnce(ClaimedRewards, trialId); }
    void RegisterClaimedBonus(const std::string& stageId) { AddOnce(ClaimedBonuses, stageId); }

    void SetLastResult(std::string trialId, std::string stageId, bool passed, bool bonusEarned)
    {
        LastResult = TrialLastResult{std::move(trialId), std::move(stageId), passed, bonusEarned};
    }
    // The last result, leaving an empty one in its place.
    TrialLastResult TakeLastResult()
    {
        TrialLastResult taken = std::move(LastResult);
        LastResult = TrialLastResult{};
        return taken;
    }
    void MarkWindowOpened() { WindowOpened = true; }

    bool operator==(const TrialsProgress&) const = default;

private:
    static bool Contains(const std::vector<std::string>& list, const std::string& id);
    static void AddOnce(std::vector<std::string>& list, const std::string& id);
};

} // namespace CodeBase::Trials
