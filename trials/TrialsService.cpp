/*
 * Decides what is unlocked, passed and claimable from two sources: the catalogue in the static
 * data and the player's trials record in the progress service. Both are read on each query and no
 * answer is cached, so a changed record shows at once. Methods that change the record also save
 * it. The service itself keeps only the track locations it has made and the trial waiting to be
 * expanded, which is handed out once.
 */
#include "trials/TrialsService.h"

#include <algorithm>

#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/PlayerProgress.h"
#include "trials/TrialAnalytics.h"

namespace CodeBase::Trials {

namespace {
// Trials returns a reference, so the empty list for a missing catalogue has to outlive the call.
const std::vector<Trial> NoTrials;
}

TrialsService::TrialsService(const Services::StaticData::IStaticDataService& staticData,
    Services::PersistentProgress::IPersistentProgressService& progressService,
    Services::Localization::ILocalizationService& localization, TrialAnalytics& analytics)
    : _staticData(staticData)
    , _progressService(progressService)
    , _texts(localization)
    , _analytics(analytics)
{
}

const TrialsCatalog* TrialsService::Catalog() const
{
    return _staticData.TrialsCatalog();
}

const std::vector<Trial>& TrialsService::Trials() const
{
    const TrialsCatalog* catalog = Catalog();
    return catalog ? catalog->Trials() : NoTrials;
}

// Const, yet it gives a mutable record: the record belongs to the progress service, not to this
// object.
TrialsProgress& TrialsService::Record() const
{
    return _progressService.TrialsProgress();
}

bool TrialsService::IsLastRunPassed() const
{
    return Record().LastResult.Passed;
}

bool TrialsService::IsLastRunBonusEarned() const
{
    return Record().LastResult.BonusEarned;
}

bool TrialsService::IsUnlocked() const
{
    // The highest level counts, not the current one, so being on a lower level does not lock the
    // trials again. With an unlock level of 12, 11 is locked and 12 is open.
    return HasTrials() && _progressService.Progress().Location.HighestLevel() >= UnlockLevel();
}

bool TrialsService::IsUnopened() const
{
    return IsUnlocked() && !Record().WindowOpened;
}

int TrialsService::UnlockLevel() const
{
    const TrialsCatalog* catalog = Catalog();
    return catalog ? catalog->UnlockLevel() : LockedForever;
}

int TrialsService::CurrentLevel() const
{
    return _progressService.Progress().Location.Level();
}

const Trial* TrialsService::TrialFor(const std::string& trialId) const
{
    const TrialsCatalog* catalog = Catalog();
    return catalog ? catalog->TrialFor(trialId) : nullptr;
}

const Trial* TrialsService::TrialRewarding(Data::CarModelId carModel) const
{
    for (const Trial& trial : Trials()) {
        // Kept in a local so that begin and end come from the same vector. If several trials give
        // the car, the first in catalogue order wins.
        const std::vector<Data::CarModelId> cars = trial.RewardCars();
        if (std::find(cars.begin(), cars.end(), carModel) != cars.end())
            return &trial;
    }
    return nullptr;
}

const TrialStage* TrialsService::StageFor(const std::string& trialId, const std::string& stageId) const
{
    const Trial* trial = TrialFor(trialId);
    return trial ? trial->StageFor(stageId) : nullptr;
}

TrialTrackLocation* TrialsService::LocationFor(const Trial* trial)
{
    if (!trial)
        return nullptr;
    // For a new trial the lookup inserts an empty pointer, filled just below. Later calls with the
    // same trial address get the same location, which the service owns.
    std::unique_ptr<TrialTrackLocation>& location = _locations[trial];
    if (!location)
        location = std::make_unique<TrialTrackLocation>(*trial);
    return location.get();
}

int TrialsService::StageIndexOf(const std::string& trialId, const std::string& stageId) const
{
    const Trial* trial = TrialFor(trialId);
    return trial ? trial->IndexOf(stageId) : Trial::NotFoundIndex;
}

bool TrialsService::IsStagePassed(const std::string& stageId) const
{
    return Record().IsPassed(stageId);
}

bool TrialsService::IsBonusEarned(const std::string& stageId) const
{
    return Record().IsBonusEarned(stageId);
}

bool TrialsService::IsPassed(const TrialStage& stage) const
{
    return Record().IsPassed(stage.Id());
}

int TrialsService::PassedStagesOf(const Trial* trial) const
{
    if (!trial)
        return 0;
    // Counts passes wherever they lie: the first and third stage passed give 2.
    return static_cast<int>(std::count_if(trial->Stages().begin(), trial->Stages().end(),
        [this](const TrialStage& stage) { return IsPassed(stage); }));
}

bool TrialsService::IsStageAvailable(const std::string& trialId, const std::string& stageId) const
{
    const Trial* trial = TrialFor(trialId);
    const int index = trial ? trial->IndexOf(stageId) : Trial::NotFoundIndex;
    // Has to come before the index is used; an unknown trial and an unknown stage both end here.
    if (index == Trial::NotFoundIndex)
        return false;
    if (index == 0 || IsTrialCompleted(trial))
        return true;
    // Only the stage directly before counts: index 2 opens once index 1 is passed.
    return IsPassed(*trial->StageAt(index - 1));
}

bool TrialsService::IsTrialCompleted(const Trial* trial) const
{
    // all_of is true for an empty range, so without the emptiness check a trial with no stages
    // would count as completed.
    return trial && !trial->Stages().empty()
        && std::all_of(trial->Stages().begin(), trial->Stages().end(),
            [this](const TrialStage& stage) { return IsPassed(stage); });
}

bool TrialsService::IsTrialRewardClaimable(const Trial* trial) const
{
    return trial && trial->HasRewardCar() && IsTrialCompleted(trial) && !Record().IsRewardClaimed(trial->Id());
}

bool TrialsService::IsBonusClaimable(const TrialStage* stage) const
{
    // Needs only this stage's bonus, not a completed trial, so it can be claimed while other
    // stages are still open.
    return stage && stage->HasBonusCar() && Record().IsBonusEarned(stage->Id()) && !Record().IsBonusClaimed(stage->Id());
}

bool TrialsService::IsRewardClaimable(const Trial* trial) const
{
    if (IsTrialRewardClaimable(trial))
        return true;
    return trial
        && std::any_of(trial->Stages().begin(), trial->Stages().end(),
            [this](const TrialStage& stage) { return IsBonusClaimable(&stage); });
}

void TrialsService::Grant(Data::CarModelId model)
{
    Data::PlayerProgress& progress = _progressService.Progress();
    // A car already owned is not added twice. The caller still records the claim, so the reward
    // does not stay claimable.
    if (progress.ModelExisted(model))
        return;
    progress.AddCar(model);
    _progressService.Save();
}

// Pays out the trial's car and all earned stage bonuses in one call. Each claim is recorded, so a
// repeated call finds nothing claimable and returns. The first check also turns away null, which
// lets the rest use the trial freely.
void TrialsService::ClaimReward(const Trial* trial)
{
    if (!IsRewardClaimable(trial))
        return;
    if (IsTrialRewardClaimable(trial)) {
        // Holds a value here, because the claimable check includes HasRewardCar.
        const Data::CarModelId reward = *trial->RewardCar();
        Grant(reward);
        _progressService.Progress().CurrentModelId = reward;
        // Grant saves before the current car changes, and not at all for an owned car, so this
        // change needs its own save. Bonus cars do not become current.
        _progressService.Save();
        Record().RegisterClaimedReward(trial->Id());
        _analytics.RewardClaimed(*trial);
    }
    // Decided for every stage before any is claimed, as the player saw them.
    std::vector<const TrialStage*> bonuses;
    for (const TrialStage& stage : trial->Stages()) {
        if (IsBonusClaimable(&stage))
            bonuses.push_back(&stage);
    }
    for (const TrialStage* stage : bonuses) {
        Grant(*stage->BonusCar());
        Record().RegisterClaimedBonus(stage->Id());
    }
    // One save covers the claims recorded in both steps.
    _progressService.SaveTrialsProgress();
}

void TrialsService::RegisterResult(
    const std::string& trialId, const std::string& stageId, bool passed, bool bonusEarned)
{
    TrialsProgress& record = Record();
    // Read before RegisterBonus, which would turn it false. The first earning gives true; earning
    // the same bonus again gives false.
    const bool newBonus = bonusEarned && !record.IsBonusEarned(stageId);
    // A failed run removes nothing: a stage passed earlier stays passed.
    if (passed)
        record.RegisterPass(stageId);
    if (newBonus)
        record.RegisterBonus(stageId);
    // Holds this run's own outcome, so a failed replay of a passed stage is reported as failed.
    record.SetLastResult(trialId, stageId, passed, newBonus);
    _progressService.SaveTrialsProgress();
}

TrialLastResult TrialsService::TakeLastResult()
{
    TrialLastResult taken = Record().TakeLastResult();
    // Taking the result changes the stored record; unsaved, the same result could come back after
    // a restart.
    _progressService.SaveTrialsProgress();
    return taken;
}

void TrialsService::MarkWindowOpened()
{
    // Only the first opening writes and saves.
    if (Record().WindowOpened)
        return;
    Record().MarkWindowOpened();
    _progressService.SaveTrialsProgress();
}

const Trial* TrialsService::TakeTrialToExpand()
{
    const Trial* trial = _trialToExpand;
    // Cleared in memory only; the request is not part of the saved record.
    _trialToExpand = nullptr;
    return trial;
}

} // namespace CodeBase::Trials
