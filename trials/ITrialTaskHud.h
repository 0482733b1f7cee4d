#pragma once

#include "trials/TrialTask.h"

namespace CodeBase::Trials {

// An in-race display of a stage's tasks (the task cards or the task panel).
class ITrialTaskHud {
public:
    virtual ~ITrialTaskHud() = default;
    virtual void Show(const TrialTasks& tasks) = 0;
    virtual void Hide() = 0;
    // The language changed: the texts again.
    virtual void RefreshTexts() = 0;
};

} // namespace CodeBase::Trials
