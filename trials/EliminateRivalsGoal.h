#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "trials/TrialGoal.h"

namespace CodeBase::Trials {

// Eliminate `_required` rivals (0, or more than there are: all of them),
// counting the parked cars and the racing rivals. A count "n/needed" is shown
// from two needed eliminations on.
class EliminateRivalsGoal final : public TrialGoal {
public:
    explicit EliminateRivalsGoal(const TrialGoalSettings& settings)
        : _settings(std::make_shared<const TrialGoalSettings>(settings))
    {
    }

    std::string Summary() const override { return _settings->_task; }
    void Begin(const TrialContext& context) override;
    void End() override { _eliminatedSubscription.Reset(); }

    int Needed() const { return _needed; }
    bool FoundWhatItNeeds() const override { return _needed > 0; }

private:
    void OnEliminated();
    void ShowCount();

    // A copy of the authored settings, shared with the tasks' text functions,
    // so a task outlives its goal safely.
    std::shared_ptr<const TrialGoalSettings> _settings;
    int _needed = 0;
    int _eliminated = 0;
    Engine::Subscription _eliminatedSubscription;
};

} // namespace CodeBase::Trials
