/*
 * Answers questions about the catalogue's trials and the player's progress in them, and records
 * results and claims. The catalogue and the progress stay with the services passed in, while the
 * chosen stage, its tasks and the trial to expand live only in this object's fields. A run is set
 * up with SelectStage and SelectTasks and reported with RegisterResult; ClaimReward then hands out
 * the cars it made claimable.
 */
#pragma once

#include <map>
#include <memory>

#include "core/CoreFwd.h"
#include "trials/ITrialsService.h"
#include "trials/TrialTexts.h"
#include "trials/TrialTrackLocation.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

class TrialsService final : public ITrialsService {
public:
    TrialsService(const Services::StaticData::IStaticDataService& staticData,
        Services::PersistentProgress::IPersistentProgressService& progressService,
        Services::Localization::ILocalizationService& localization, TrialAnalytics& analytics);

    const std::vector<Trial>& Trials() const override;
    TrialTexts& Texts() override { return _texts; }
    TrialAnalytics& Analytics() override { return _analytics; }
    const TrialStageTicket& CurrentStage() const override { return _currentStage; }
    const TrialTasks& CurrentTasks() const override { return _currentTasks; }
    bool IsLastRunPassed() const override;
    bool IsLastRunBonusEarned() const override;
    // Trials() is an empty list without a catalogue, so this needs no check of its own.
    bool HasTrials() const override { return !Trials().empty(); }
    bool IsUnlocked() const override;
    bool IsUnopened() const override;
    int UnlockLevel() const override;
    // The level of the current location, whereas IsUnlocked accepts any location: with SkyCity at
    // 11 and the current Port at 3, trials are open and this is 3.
    int CurrentLevel() const override;
    const Trial* TrialFor(const std::string& trialId) const override;
    const Trial* TrialRewarding(Data::CarModelId carModel) const override;
    void ExpandOnOpen(const Trial* trial) override { _trialToExpand = trial; }
    void SelectStage(const TrialStageTicket& ticket) override { _currentStage = ticket; }
    void SelectTasks(TrialTasks tasks) override { _currentTasks = std::move(tasks); }
    const TrialStage* StageFor(const std::string& trialId, const std::string& stageId) const override;
    TrialTrackLocation* LocationFor(const Trial* trial) override;
    int StageIndexOf(const std::string& trialId, const std::string& stageId) const override;
    bool IsStagePassed(const std::string& stageId) const override;
    bool IsBonusEarned(const std::string& stageId) const override;
    int PassedStagesOf(const Trial* trial) const override;
    bool IsStageAvailable(const std::string& trialId, const std::string& stageId) const override;
    bool IsTrialCompleted(const Trial* trial) const override;
    bool IsTrialRewardClaimable(const Trial* trial) const override;
    bool IsBonusClaimable(const TrialStage* stage) const override;
    bool IsRewardClaimable(const Trial* trial) const override;
    void ClaimReward(const Trial* trial) override;
    void RegisterResult(const std::string& trialId, const std::string& stageId, bool passed, bool bonusEarned) override;
    TrialLastResult TakeLastResult() override;
    void MarkWindowOpened() override;
    const Trial* TakeTrialToExpand() override;

private:
    TrialsProgress& Record() const;
    bool IsPassed(const TrialStage& stage) const;
    // Adds the car unless one of its model is owned; saves the player record when it adds.
    void Grant(Data::CarModelId model);

    const TrialsCatalog* Catalog() const;

    // Borrowed, like the progress service and the analytics below: all three must outlive this
    // object.
    const Services::StaticData::IStaticDataService& _staticData;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    TrialTexts _texts;
    TrialAnalytics& _analytics;
    // Keyed by the trial's address, so a trial must stay in place for its entry to be found again.
    // The locations are owned here; LocationFor gives out raw pointers to them.
    std::map<const Trial*, std::unique_ptr<TrialTrackLocation>> _locations;
    TrialStageTicket _currentStage;
    TrialTasks _currentTasks;
    // Not owned: the trial given to ExpandOnOpen must still exist when this is used. Null means
    // none is waiting.
    const Trial* _trialToExpand = nullptr;
};

} // namespace CodeBase::Trials
