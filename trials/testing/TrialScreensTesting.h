/*
 * Lets a test set plain public fields that the screens then read through the service interfaces.
 * Calls that change something write back to those fields or raise a counter, while many others do
 * nothing or return a constant. TaskIn brings a real TrialTask into a wanted state through its own
 * methods. TrialScreenRig joins the parts, building the scripted services from its screen rig, and
 * fills in one trial with five stages.
 */
#pragma once

// The trials screens' tests: a trials service whose answers a test scripts
// (the stage just raced, its tasks, pass, completion and claimables), a race
// progress that says whether the car finished, and the screens' rig (the
// screens' templates under a portrait canvas, the game's text tables).

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/AssetProvider.h"
#include "core/IGameProgressService.h"
#include "core/RaceProgress.h"
#include "trials/ITrialsService.h"
#include "trials/TrialScreenComponents.h"
#include "trials/TrialTexts.h"
#include "trials/testing/TrialsTesting.h"
#include "ui/testing/ScreenRig.h"

namespace CodeBase::Trials::Testing {

// Some answers are plain fields and others are worked out from them. Putting the ids of all of a
// trial's stages into passedStages, for example, also makes that trial completed without setting
// trialCompleted.
class ScriptedTrials final : public ITrialsService {
public:
    explicit ScriptedTrials(Services::Localization::ILocalizationService& localization)
        : texts(localization)
    {
    }

    // The script.
    std::vector<Trial> trials;
    TrialStageTicket stage;
    TrialTasks tasks;
    bool lastRunPassed = false;
    std::set<std::string> passedStages;
    std::set<std::string> lockedStages; // every other stage is available
    std::set<std::string> earnedBonuses;
    TrialLastResult lastResult; // handed out once
    const Trial* trialToExpand = nullptr; // handed out once
    bool trialCompleted = false;
    bool trialRewardClaimable = false;
    std::set<std::string> claimableBonuses;
    // Counts the calls to ClaimReward, whichever trial was passed, so a test can tell one claim
    // from two.
    int claims = 0;
    bool unlocked = true;
    int windowOpenings = 0;
    TrialTexts texts;
    RecordingAnalytics analytics;

    const std::vector<Trial>& Trials() const override { return trials; }
    TrialTexts& Texts() override { return texts; }
    TrialAnalytics& Analytics() override { return analytics; }
    const TrialStageTicket& CurrentStage() const override { return stage; }
    const TrialTasks& CurrentTasks() const override { return tasks; }
    bool IsLastRunPassed() const override { return lastRunPassed; }
    bool IsLastRunBonusEarned() const override { return false; }
    bool HasTrials() const override { return !trials.empty(); }
    bool IsUnlocked() const override { return unlocked; }
    bool IsUnopened() const override { return false; }
    // The two levels are fixed and do not affect IsUnlocked, which follows the `unlocked` field
    // alone.
    int UnlockLevel() const override { return 12; }
    int CurrentLevel() const override { return 1; }
    const Trial* TrialFor(const std::string& id) const override
    {
        for (const Trial& t : trials)
            if (t.Id() == id)
                return &t;
        // Falls back to the trial on the current ticket, so a test can race a trial that it never
        // put in the list. An id that matches neither gives null.
        return stage.Trial && stage.Trial->Id() == id ? stage.Trial : nullptr;
    }
    const Trial* TrialRewarding(Data::CarModelId) const override { return nullptr; }
    // Leaves trialToExpand alone; a test sets that field itself.
    void ExpandOnOpen(const Trial*) override { }
    void SelectStage(const TrialStageTicket& ticket) override { stage = ticket; }
    void SelectTasks(TrialTasks t) override { tasks = std::move(t); }
    const TrialStage* StageFor(const std::string&, const std::string&) const override { return nullptr; }
    TrialTrackLocation* LocationFor(const Trial*) override { return nullptr; }
    int StageIndexOf(const std::string&, const std::string&) const override { return -1; }
    bool IsStagePassed(const std::string& id) const override { return passedStages.count(id) > 0; }
    bool IsBonusEarned(const std::string& id) const override { return earnedBonuses.count(id) > 0; }
    int PassedStagesOf(const Trial* t) const override
    {
        int passed = 0;
        // A null trial is replaced by an empty list and so gives 0. The conditional makes a
        // temporary vector, which the range loop keeps alive until it ends. With stages s1 to s5
        // and passedStages holding s1 and s3, the result is 2.
        for (const TrialStage& s : t ? t->Stages() : std::vector<TrialStage>{})
            passed += passedStages.count(s.Id()) > 0 ? 1 : 0;
        return passed;
    }
    bool IsStageAvailable(const std::string&, const std::string& id) const override
    {
        // Stages are available unless listed, so an empty script leaves them all open; the trial's
        // id plays no part.
        return lockedStages.count(id) == 0;
    }
    bool IsTrialCompleted(const Trial* t) const override
    {
        // The flag completes any trial, even a null one. Otherwise all stages must be passed, and
        // a trial without stages is excluded because 0 == 0 would make it completed.
        return trialCompleted || (t && !t->Stages().empty() && PassedStagesOf(t) == static_cast<int>(t->Stages().size()));
    }
    // Only a completed trial's reward can be claimable.
    bool IsTrialRewardClaimable(const Trial* t) const override { return trialRewardClaimable && IsTrialCompleted(t); }
    bool IsBonusClaimable(const TrialStage* s) const override { return s && claimableBonuses.count(s->Id()) > 0; }
    bool IsRewardClaimable(const Trial* t) const override
    {
        // The trial's own reward is enough; otherwise one claimable bonus among the stages will
        // do. The stages are read without a null check, so callers pass a real trial.
        if (IsTrialRewardClaimable(t))
            return true;
        for (const TrialStage& s : t->Stages())
            if (IsBonusClaimable(&s))
                return true;
        return false;
    }
    void ClaimReward(const Trial*) override
    {
        // A single claim empties everything claimable, whichever trial is named, so
        // IsRewardClaimable answers false until the test scripts a new reward.
        ++claims;
        trialRewardClaimable = false;
        claimableBonuses.clear();
    }
    void RegisterResult(const std::string&, const std::string&, bool, bool) override { }
    // The exchange leaves an empty result behind, so a second call gets a default one, as a screen
    // opened again would.
    TrialLastResult TakeLastResult() override { return std::exchange(lastResult, {}); }
    void MarkWindowOpened() override { ++windowOpenings; }
    // Works like TakeLastResult: the first call gets the scripted trial and later calls get null
    // until it is set again.
    const Trial* TakeTrialToExpand() override { return std::exchange(trialToExpand, nullptr); }
};

// A race that counts as finished from the start, so result screens can be opened at once. The flag
// is the one answer a test scripts; rewards and level are constants, and Reset does not clear the
// flag.
class FinishedProgress final : public Race::IGameProgressService {
public:
    bool finished = true;
    int CoinsReward() const override { return 0; }
    bool IsFinished() const override { return finished; }
    void SetFinished(bool f) override { finished = f; }
    int RaceLevel() const override { return 1; }
    // Hands out the stored object by reference, so changes made through it last as long as this
    // service does.
    Data::RaceProgress& RaceProgress() override { return _progress; }
    void Reset() override { }
    void AddRaceCompleteBonus() override { }
    void PickupCoin() override { }
    void ClaimReward() override { }
    bool CanRevive() const override { return false; }
    void Revive() override { }
    void SkipRace() override { }
    void ClaimRewardMultiply(int) override { }
    void OnReplayWatched() override { }

private:
    Data::RaceProgress _progress;
};

// A task in a given state, with English texts.
inline std::shared_ptr<TrialTask> TaskIn(
    TrialTaskState state, std::string text, bool bonus = false, std::string missedHint = {})
{
    // Both text functions own a copy of the string, so the task may outlive the caller's argument.
    // An empty missed hint becomes an empty function, not one that returns an empty string, so the
    // task can tell that there is none.
    auto task = std::make_shared<TrialTask>([text] { return text; }, [text] { return text; }, true,
        missedHint.empty() ? TrialTask::TextFunction{} : [missedHint] { return missedHint; });
    if (bonus)
        task->MarkBonus();
    // The state is reached through the task's own transitions. A state not named here leaves the
    // task as it was constructed.
    if (state == TrialTaskState::Active)
        task->Activate();
    else if (state == TrialTaskState::Done)
        task->Complete();
    else if (state == TrialTaskState::Failed)
        task->Fail();
    return task;
}

// The screens' rig with the trials' screen components and a provider that
// makes templates in its world.
struct TrialScreenRig {
    // The default size is portrait, 540 by 960, and a null backend is handed on to the screen rig
    // as it is.
    explicit TrialScreenRig(int width = 540, int height = 960, std::unique_ptr<Engine::IRenderer> backend = nullptr)
        : ui(width, height, std::move(backend))
        , assets(ui.templates, ui.world)
        , trials(ui.localization)
    {
        RegisterTrialScreenComponents(ui.registry);
        Trial trial = MakeTrial("canyon", {Stage("s1"), Stage("s2"), Stage("s3"), Stage("s4"), Stage("s5")});
        trial._cardColor = Engine::Color{0.086f, 0.451f, 0.835f, 1.0f};
        // The list stores a copy, so later changes must go through trials.trials and not the local
        // trial.
        trials.trials = {trial};
    }
    // Needs a trial in the list; a test that empties it must not call this or RaceStage.
    const Trial& TheTrial() const { return trials.trials.front(); }
    // The ticket points into the trials list. Replacing or growing that list can leave the pointer
    // dangling, so call this again afterwards. Indexes count from 0, so 0 is the first stage, and
    // the index is not checked here.
    void RaceStage(int index) { trials.stage = TrialStageTicket{&TheTrial(), index, false}; }

    // Must stay the first member: members are built in the order of declaration, and both assets
    // and trials are constructed from parts of it. Destruction runs the other way, so it also
    // outlives them.
    UI::Testing::ScreenRig ui;
    Infrastructure::AssetManagement::AssetProvider assets;
    ScriptedTrials trials;
    FinishedProgress progress;
};

} // namespace CodeBase::Trials::Testing
