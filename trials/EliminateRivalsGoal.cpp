/*
 * Counts the rivals once at Begin, fixes the number of eliminations needed, and then lets
 * OpponentEliminated events move a single task towards completion. The task is made before the
 * subscription, since both the handler and ShowCount use the front of _tasks.
 */
#include "trials/EliminateRivalsGoal.h"

#include <algorithm>

#include <fmt/format.h>

#include "cars/IScoreProcessor.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "track/RaceTrack.h"
#include "trials/ParkedRival.h"
#include "trials/TrialContext.h"

namespace CodeBase::Trials {

void EliminateRivalsGoal::Begin(const TrialContext& context)
{
    int total = 0;
    if (context.Track) {
        if (Engine::Object* container = context.Track->Container())
            total += static_cast<int>(container->GetComponentsInChildren<ParkedRival>(true).size());
        // The driver count includes the player, so 4 drivers add 3 rivals; the lower bound stops a
        // count of 0 from taking one away.
        total += std::max(context.Track->Options().DriversNumber() - 1, 0);
    }
    if (total == 0)
        Engine::Log::Error("Trials", "Eliminate rivals goal found no rivals on the track");
    // With 5 rivals, 3 required gives 3, while 0 or 8 gives 5.
    _needed = _settings->_required > 0 && _settings->_required < total ? _settings->_required : total;
    _eliminated = 0;
    const TrialTaskTexts texts = context.TaskTexts;
    const std::shared_ptr<const TrialGoalSettings> settings = _settings;
    _tasks = {std::make_shared<TrialTask>([texts, settings] { return texts.Of(TrialTaskTexts::Task, settings->_task); },
        [texts, settings] { return texts.Of(TrialTaskTexts::ShortTask, settings->_shortTask); }, _needed > 1)};
    ShowCount();
    // Reset first, so a Begin without scores leaves no handler from an earlier run.
    _eliminatedSubscription.Reset();
    if (context.Scores)
        _eliminatedSubscription = context.Scores->OpponentEliminated.Subscribe([this] { OnEliminated(); });
}

void EliminateRivalsGoal::ShowCount()
{
    if (_needed >= 2)
        _tasks.front()->UpdateValue(fmt::format("{}/{}", _eliminated, _needed));
}

void EliminateRivalsGoal::OnEliminated()
{
    TrialTask& task = *_tasks.front();
    // Nothing to eliminate on this track: the task stays as it is (logged at Begin).
    if (task.IsFinished() || _needed == 0)
        return;
    ++_eliminated;
    task.UpdateProgress(_needed > 0 ? static_cast<float>(_eliminated) / static_cast<float>(_needed) : 0.0f);
    ShowCount();
    // The last elimination has already shown its full count, such as 3/3, when the task completes.
    if (_eliminated < _needed)
        task.Activate();
    else
        task.Complete();
}

} // namespace CodeBase::Trials
