/*
 * Links the race to a trial run: passes the race result on, cancels the run on exit and shows one
 * result for both outcomes.
 */
#include "trials/TrialMode.h"

#include <memory>

#include "trials/StaggeredStart.h"
#include "trials/TrialRun.h"

namespace CodeBase::Trials {

TrialMode::TrialMode(TrialRun& run, std::function<void()> showResult)
    : _run(run)
    , _showResult(std::move(showResult))
    , _togetherRules(false, false)
    , _staggeredRules(false, false, std::make_shared<StaggeredStart>())
{
}

const Race::RaceModeRules& TrialMode::Rules() const
{
    // Asked of the run on each call, so the rules follow its current start style; both sets are
    // members, so the reference outlives the call.
    return _run.StartStyle() == TrialStartStyle::Staggered ? _staggeredRules : _togetherRules;
}

void TrialMode::ApplyRaceResults(bool levelCompleted)
{
    _run.Finish(levelCompleted);
}

void TrialMode::ShowResultScreen()
{
    if (_showResult)
        _showResult();
}

void TrialMode::ShowFailScreen()
{
    if (_showResult)
        _showResult();
}

void TrialMode::Exit()
{
    _run.Cancel();
}

} // namespace CodeBase::Trials
