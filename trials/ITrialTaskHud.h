#pragma once

#include "trials/TrialTask.h"

namespace CodeBase::Trials {

// A race-time display of a run's tasks. The stage state calls Hide before
// every run and when the race ends, Show with the run's tasks when the
// countdown is over, and RefreshTexts after a language change.
class ITrialTaskHud {
public:
    virtual ~ITrialTaskHud() = default;
    virtual void Show(const TrialTasks& tasks) = 0;
    virtual void Hide() = 0;
    virtual void RefreshTexts() = 0;
};

} // namespace CodeBase::Trials
