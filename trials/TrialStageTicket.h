#pragma once

#include "core/Trial.h"

namespace CodeBase::Trials {

// One stage run: the trial (owned by the catalogue), the stage's index in it
// and whether the run restarts the stage. Copied, never saved; the payload
// of the trial stage state.
struct TrialStageTicket {
    static constexpr int NextStep = 1;

    const CodeBase::Trials::Trial* Trial = nullptr;
    int StageIndex = 0;
    bool IsRestart = false;

    // The trial's stage at StageIndex; null without a trial or outside its stages.
    const TrialStage* Stage() const { return Trial ? Trial->StageAt(StageIndex) : nullptr; }
    bool IsValid() const { return Stage() != nullptr; }
    bool HasNext() const
    {
        return Trial && StageIndex + NextStep < static_cast<int>(Trial->Stages().size());
    }
    TrialStageTicket AsRestart() const { return {Trial, StageIndex, true}; }
    // No range check: ask HasNext first.
    TrialStageTicket Next() const { return {Trial, StageIndex + NextStep, false}; }
};

} // namespace CodeBase::Trials
