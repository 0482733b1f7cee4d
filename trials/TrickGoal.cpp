/*
 * Counts how often one trick is performed and drives a single task from that count. Begin builds
 * the task and listens to the car; each event then runs OnTrick, which updates the progress and
 * activates or completes the task.
 */
#include "trials/TrickGoal.h"

#include <fmt/format.h>

#include "cars/CarController.h"
#include "engine/base/Log.h"
#include "trials/TricksRotationExtensions.h"
#include "trials/TrialContext.h"

namespace CodeBase::Trials {

void TrickGoal::Begin(const TrialContext& context)
{
    _performed = 0;
    const TrialTaskTexts texts = context.TaskTexts;
    const std::shared_ptr<const TrialGoalSettings> settings = _settings;
    _tasks = {std::make_shared<TrialTask>([texts, settings] { return texts.Of(TrialTaskTexts::Task, settings->_task); },
        [texts, settings] { return texts.Of(TrialTaskTexts::ShortTask, settings->_shortTask); },
        _settings->_times > 1)};
    ShowCount();
    _trickSubscription.Reset();
    auto* tricks = context.Car ? context.Car->GetComponent<Cars::Core::TricksRotation>() : nullptr;
    _foundTricks = tricks != nullptr;
    if (!tricks) {
        Engine::Log::Error("Trials", "Trick goal found no TricksRotation on the car");
        // The task is already in place but nothing will advance it; _foundTricks is false, which
        // FoundWhatItNeeds reports.
        return;
    }
    _trickSubscription = TricksRotationExtensions::AddTrickListener(
        *tricks, TricksRotationExtensions::ToTrickType(_settings->_trick), [this] { OnTrick(); });
}

void TrickGoal::ShowCount()
{
    if (_settings->_times >= 2)
        _tasks.front()->UpdateValue(fmt::format("{}/{}", _performed, _settings->_times));
}

void TrickGoal::OnTrick()
{
    TrialTask& task = *_tasks.front();
    // Stops the count at the target: with three required, a fourth trick leaves "3/3" as it is.
    if (task.IsFinished())
        return;
    ++_performed;
    // The lower bound of 1 avoids a division by zero. With _times at 0, the first trick gives 1/1
    // and completes the task.
    task.UpdateProgress(static_cast<float>(_performed) / static_cast<float>(std::max(_settings->_times, 1)));
    ShowCount();
    if (_performed < _settings->_times)
        task.Activate();
    else
        task.Complete();
}

} // namespace CodeBase::Trials
