/*
 * Stores a stage's tasks and display in Choose, then shows that display when the countdown ends
 * or, for PanelOnComplete, from the task change that completes the last required task. Choose must
 * come first, since CountdownFinished does nothing without a display.
 */
#include "trials/TrialTaskDisplay.h"

#include <algorithm>

namespace CodeBase::Trials {

void TrialTaskDisplay::Choose(const TrialTasks& tasks, TrialTaskHudStyle style)
{
    // Runs before _hud is replaced, while the previous display can still be reached.
    Hide();
    _hud = nullptr;
    _tasks = tasks;
    if (!tasks.empty() && style != TrialTaskHudStyle::None && _hudFor)
        _hud = _hudFor(style == TrialTaskHudStyle::Cards ? TrialTaskHudStyle::Cards : TrialTaskHudStyle::Panel);
    _showsOnComplete = style == TrialTaskHudStyle::PanelOnComplete;
}

void TrialTaskDisplay::CountdownFinished()
{
    if (!_hud)
        return;
    if (!_showsOnComplete) {
        _hud->Show(_tasks);
        return;
    }
    _taskChanges.Clear();
    for (const auto& task : _tasks)
        _taskChanges += task->Changed.Subscribe([this](TrialTask&) { OnTaskChanged(); });
}

void TrialTaskDisplay::OnTaskChanged()
{
    const bool allDone = std::all_of(_tasks.begin(), _tasks.end(),
        [](const std::shared_ptr<TrialTask>& task) { return task->Done() || task->IsBonus(); });
    if (!allDone || !_hud)
        return;
    // Dropping the subscriptions makes this a single show; later changes no longer arrive.
    _taskChanges.Clear();
    _hud->Show(_tasks);
}

void TrialTaskDisplay::RaceEnded()
{
    Hide();
}

void TrialTaskDisplay::RefreshTexts()
{
    if (_hud)
        _hud->RefreshTexts();
}

void TrialTaskDisplay::Hide()
{
    _taskChanges.Clear();
    if (_hud)
        _hud->Hide();
}

} // namespace CodeBase::Trials
