/*
 * Holds the parts common to the trial goals: the test for success over a goal's tasks, and the
 * factory that turns a settings kind into its goal class.
 */
#include "trials/TrialGoal.h"

#include <algorithm>

#include "trials/EliminateRivalsGoal.h"
#include "trials/ReverseZonesGoal.h"
#include "trials/SpinZonesGoal.h"
#include "trials/TrickGatesGoal.h"
#include "trials/TrickGoal.h"

namespace CodeBase::Trials {

bool TrialGoal::Achieved() const
{
    // The empty check matters because all_of is true for an empty range, which would count a goal
    // without tasks as achieved.
    return !_tasks.empty()
        && std::all_of(_tasks.begin(), _tasks.end(), [](const std::shared_ptr<TrialTask>& t) { return t->Done(); });
}

std::unique_ptr<TrialGoal> TrialGoal::Create(const TrialGoalSettings& settings)
{
    switch (settings._kind) {
    case TrialGoalKind::EliminateRivals:
        return std::make_unique<EliminateRivalsGoal>(settings);
    case TrialGoalKind::Trick:
        return std::make_unique<TrickGoal>(settings);
    case TrialGoalKind::ReverseZones:
        return std::make_unique<ReverseZonesGoal>(settings);
    case TrialGoalKind::SpinZones:
        return std::make_unique<SpinZonesGoal>(settings);
    case TrialGoalKind::TrickGates:
        return std::make_unique<TrickGatesGoal>(settings);
    }
    // Reached only by a kind without a case above, so Create never returns null.
    throw std::invalid_argument("unknown trial goal kind");
}

} // namespace CodeBase::Trials
