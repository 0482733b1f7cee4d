#pragma once

#include <climits>
#include <string>
#include <vector>

#include "core/CarModelId.h"
#include "core/IService.h"
#include "core/TrialLastResult.h"
#include "core/TrialsCatalog.h"
#include "trials/TrialStageTicket.h"
#include "trials/TrialTask.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// The trials: the catalogue, the player's progress through it (unlock, stage
// availability, completion, claimable rewards), stage results and reward
// claims (each saved in the "trials" record), the stage being run and its
// tasks for the screens, and each trial's track plan.
//
// Ids not in the catalogue, and null trials or stages, answer null, -1, 0 or
// false; nothing here throws on them.
class ITrialsService : public Infrastructure::Services::IService {
public:
    static constexpr int LockedForever = INT_MAX; // the unlock level without a catalogue

    // Empty without a catalogue.
    virtual const std::vector<Trial>& Trials() const = 0;
    virtual TrialTexts& Texts() = 0;
    virtual TrialAnalytics& Analytics() = 0;
    // The ticket last given to SelectStage (an empty ticket before).
    virtual const TrialStageTicket& CurrentStage() const = 0;
    // The tasks last given to SelectTasks.
    virtual const TrialTasks& CurrentTasks() const = 0;
    virtual bool IsLastRunPassed() const = 0;
    virtual bool IsLastRunBonusEarned() const = 0;
    virtual bool HasTrials() const = 0;
    // HasTrials and the highest level reached in any location is at least UnlockLevel.
    virtual bool IsUnlocked() const = 0;
    // Unlocked and the trials window never opened.
    virtual bool IsUnopened() const = 0;
    virtual int UnlockLevel() const = 0;
    // The reached level of the current location.
    virtual int CurrentLevel() const = 0;
    virtual const Trial* TrialFor(const std::string& trialId) const = 0;
    // The first trial whose reward car or a stage's bonus car is of that model.
    virtual const Trial* TrialRewarding(Data::CarModelId carModel) const = 0;
    virtual void ExpandOnOpen(const Trial* trial) = 0;
    virtual void SelectStage(const TrialStageTicket& ticket) = 0;
    virtual void SelectTasks(TrialTasks tasks) = 0;
    virtual const TrialStage* StageFor(const std::string& trialId, const std::string& stageId) const = 0;
    // One plan per trial, made on the first request; null for a null trial.
    virtual TrialTrackLocation* LocationFor(const Trial* trial) = 0;
    virtual int StageIndexOf(const std::string& trialId, const std::string& stageId) const = 0;
    virtual bool IsStagePassed(const std::string& stageId) const = 0;
    virtual bool IsBonusEarned(const std::string& stageId) const = 0;
    virtual int PassedStagesOf(const Trial* trial) const = 0;
    // The first stage; every stage of a completed trial; else a stage whose
    // predecessor is passed.
    virtual bool IsStageAvailable(const std::string& trialId, const std::string& stageId) const = 0;
    virtual bool IsTrialCompleted(const Trial* trial) const = 0;
    virtual bool IsTrialRewardClaimable(const Trial* trial) const = 0;
    virtual bool IsBonusClaimable(const TrialStage* stage) const = 0;
    virtual bool IsRewardClaimable(const Trial* trial) const = 0;
    // Grants the reward car (made current) and every claimable bonus car,
    // then saves the trials record once; nothing when nothing is claimable.
    virtual void ClaimReward(const Trial* trial) = 0;
    // Records a finished run and saves.
    virtual void RegisterResult(
        const std::string& trialId, const std::string& stageId, bool passed, bool bonusEarned) = 0;
    virtual TrialLastResult TakeLastResult() = 0;
    virtual void MarkWindowOpened() = 0;
    virtual const Trial* TakeTrialToExpand() = 0;
};

} // namespace CodeBase::Trials
