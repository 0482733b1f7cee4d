/*
 * Carries one attempt at a trial stage from start to result. Begin gathers the track's features,
 * creates the goals and publishes their tasks; ReportStart then settles whether the attempt counts
 * as progress for analytics. Finish judges the goals and registers the result, while Cancel closes
 * the attempt without one. Both end features and goals through EndRun, so an attempt should be
 * closed before the next Begin, which replaces the goals without ending them.
 */
#include "trials/TrialRun.h"

#include <algorithm>

#include "cars/IScoreProcessor.h"
#include "engine/scene/Object.h"
#include "race/IRaceReplay.h"
#include "track/RaceTrack.h"
#include "trials/FinishFirstGoal.h"
#include "trials/ITrialsService.h"
#include "trials/TrialAnalytics.h"
#include "trials/TrialContext.h"
#include "trials/TrialTexts.h"

namespace CodeBase::Trials {

TrialRun::TrialRun(
    ITrialsService& trials, Race::IScoreProcessor& scores, Race::IRaceReplay& replay, ReplaceBikes replaceBikes)
    : _trials(trials)
    , _scores(scores)
    , _replay(replay)
    , _replaceBikes(std::move(replaceBikes))
{
}

TrialRun::~TrialRun() = default;

// With no goals this is true. The bonus goal is not asked, so it cannot hold up readiness.
bool TrialRun::IsReady() const
{
    return std::all_of(
        _goals.begin(), _goals.end(), [](const std::unique_ptr<TrialGoal>& goal) { return goal->FoundWhatItNeeds(); });
}

TrialStartStyle TrialRun::StartStyle() const
{
    const TrialStage* stage = _ticket.Stage();
    return stage ? stage->Start() : TrialStartStyle::Together;
}

void TrialRun::Begin(const TrialStageTicket& ticket, const Logic::Track::RaceTrack* track,
    Cars::Core::CarController* car, const std::vector<Race::RivalBrain*>& rivals)
{
    const TrialStage* stage = ticket.Stage();
    if (!stage)
        return;
    _ticket = ticket;
    _features.clear();
    if (Engine::Object* container = track ? track->Container() : nullptr) {
        // The handle is kept beside the interface pointer so that EndRun can tell whether the
        // component still exists before calling through it.
        for (ITrialStageFeature* feature : container->GetComponentsInChildren<ITrialStageFeature>(true))
            _features.push_back({Engine::MakeHandle(dynamic_cast<Engine::Component*>(feature)), feature});
    }
    _running = true;
    _reportsProgress = false;
    if (_replaceBikes)
        _replaceBikes(rivals);

    // Fresh goals every attempt: the authored settings are shared, the run's
    // state is the goals' own.
    _goals.clear();
    if (const TrialGoalSettings* goal = stage->Goal())
        _goals.push_back(TrialGoal::Create(*goal));
    // Rivals add a second main goal, so passing then takes both the stage's own goal and this one.
    if (static_cast<int>(rivals.size()) > NoRivals)
        _goals.push_back(std::make_unique<FinishFirstGoal>());
    _bonusGoal.reset();
    // A bonus already earned gets no goal, so its tasks are not listed and it cannot be awarded
    // again.
    if (const TrialGoalSettings* bonus = stage->BonusGoal(); bonus && !_trials.IsBonusEarned(stage->Id()))
        _bonusGoal = TrialGoal::Create(*bonus);

    TrialContext context;
    context.Track = track;
    context.Car = car;
    context.Scores = &_scores;
    context.Replay = &_replay;
    context.Rivals = rivals;
    context.Texts = &_trials.Texts();
    context.TaskTexts = _trials.Texts().TasksOf(*stage);
    context.World = _world;
    context.Random = _random;
    context.CreateHudObject = _createHudObject;

    for (const Feature& feature : _features)
        feature.feature->Begin(context);
    for (auto& goal : _goals)
        goal->Begin(context);
    if (_bonusGoal) {
        _bonusGoal->Begin(context.WithTaskTexts(_trials.Texts().BonusTasksOf(*stage)));
        for (const auto& task : _bonusGoal->Tasks())
            task->MarkBonus();
    }

    _tasks.clear();
    for (const auto& goal : _goals)
        _tasks.insert(_tasks.end(), goal->Tasks().begin(), goal->Tasks().end());
    // Bonus tasks go after the main ones, already marked, before the list is handed over.
    if (_bonusGoal)
        _tasks.insert(_tasks.end(), _bonusGoal->Tasks().begin(), _bonusGoal->Tasks().end());
    _trials.SelectTasks(_tasks);

    _replayStarted = _replay.ReplayStarted.Subscribe([this] { OnReplayStarted(); });
}

void TrialRun::ReportStart()
{
    if (!_running)
        return;
    const TrialStage* stage = _ticket.Stage();
    // Decided once and kept for the attempt. A stage already passed is reported as replayed, and
    // its end then sends neither a pass nor a failure.
    _reportsProgress = stage && !_trials.IsStagePassed(stage->Id());
    if (_reportsProgress)
        _trials.Analytics().StageStarted(_ticket);
    else
        _trials.Analytics().StageReplayed(_ticket);
}

void TrialRun::Finish(bool finished)
{
    if (!_running)
        return;
    // Goals are judged before EndRun ends them. Crossing the finish is required as well, and the
    // bonus counts only on top of a pass.
    bool passed = finished;
    for (const auto& goal : _goals)
        passed = passed && goal->Achieved();
    const bool bonus = passed && _bonusGoal && _bonusGoal->Achieved();
    EndRun();
    if (_reportsProgress) {
        if (passed)
            _trials.Analytics().StagePassed(_ticket);
        else
            _trials.Analytics().StageFailed(_ticket);
    }
    // Outside the progress check, so a bonus earned while replaying a passed stage is still
    // reported.
    if (bonus)
        _trials.Analytics().BonusEarned(_ticket);
    _reportsProgress = false;
    _trials.RegisterResult(_ticket.Trial->Id(), _ticket.Stage()->Id(), passed, bonus);
}

void TrialRun::Cancel()
{
    // Dropped ahead of the running check because Finish leaves the subscription in place: a replay
    // can still start after the result, and a later Cancel must detach it.
    _replayStarted.Reset();
    if (!_running)
        return;
    EndRun();
    if (_reportsProgress) {
        _trials.Analytics().StageFailed(_ticket);
        _reportsProgress = false;
    }
}

void TrialRun::EndRun()
{
    for (const Feature& feature : _features) {
        if (feature.holder.Get())
            feature.feature->End();
    }
    for (auto& goal : _goals)
        goal->End();
    if (_bonusGoal)
        _bonusGoal->End();
    _running = false;
}

void TrialRun::OnReplayStarted()
{
    for (auto& goal : _goals)
        goal->PrepareReplay();
    if (_bonusGoal)
        _bonusGoal->PrepareReplay();
}

} // namespace CodeBase::Trials
