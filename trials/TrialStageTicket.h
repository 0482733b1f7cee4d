#pragma once

#include "core/Trial.h"

namespace CodeBase::Trials {

// One stage run: the trial (owned by the catalogue), the stage's index in
// it and whether the run restarts the stage.
struct TrialStageTicket {
    const CodeBase::Trials::Trial* Trial = nullptr;
    int StageIndex = 0;
    bool IsRestart = false;
};

} // namespace CodeBase::Trials
