#pragma once

#include <functional>

#include "race/IRaceMode.h"
#include "race/RaceModeRules.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// The race mode of every trial stage: no revive, no campaign progression
// reports, the stage's start schedule; the race result goes to the run,
// which decides pass and bonus and records them. Both outcomes show the
// trial result (the screen reads pass or failure from the trials service).
class TrialMode final : public Race::IRaceMode {
public:
    // `showResult` shows the stage's result to the player.
    TrialMode(TrialRun& run, std::function<void()> showResult);

    const Race::RaceModeRules& Rules() const override;
    void ApplyRaceResults(bool levelCompleted) override;
    void ShowResultScreen() override;
    void ShowFailScreen() override;
    // Another mode is selected: a run still going is cancelled.
    void Exit() override;

private:
    TrialRun& _run;
    std::function<void()> _showResult;
    Race::RaceModeRules _togetherRules;
    Race::RaceModeRules _staggeredRules;
};

} // namespace CodeBase::Trials
