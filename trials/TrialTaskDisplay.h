#pragma once

#include <functional>

#include "core/TrialStage.h"
#include "engine/base/Event.h"
#include "trials/ITrialTaskHud.h"
#include "trials/TrialTask.h"

namespace CodeBase::Trials {

// Which task display a stage shows during its race, and when:
//
//     Choose(tasks, style)    the previous stage's display hidden; none without tasks
//                             or for style None; Cards: the cards; Panel and
//                             PanelOnComplete: the panel
//     CountdownFinished()     shown now, or (PanelOnComplete) once every task
//                             that is not a bonus task is Done (never when one fails)
//     RaceEnded()             hidden
//
// The displays come from `hudFor` (made on first need by whoever owns the
// screens; null while there is none).
class TrialTaskDisplay {
public:
    using HudFor = std::function<ITrialTaskHud*(TrialTaskHudStyle style)>;

    explicit TrialTaskDisplay(HudFor hudFor)
        : _hudFor(std::move(hudFor))
    {
    }

    void Choose(const TrialTasks& tasks, TrialTaskHudStyle style);
    void CountdownFinished();
    void RaceEnded();
    void RefreshTexts();
    // Hidden and no longer following the tasks.
    void Hide();

    ITrialTaskHud* Current() const { return _hud; }

private:
    void OnTaskChanged();

    HudFor _hudFor;
    ITrialTaskHud* _hud = nullptr;
    TrialTasks _tasks;
    bool _showsOnComplete = false;
    Engine::SubscriptionBag _taskChanges;
};

} // namespace CodeBase::Trials
