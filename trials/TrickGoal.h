#pragma once

#include <memory>

#include "engine/base/Event.h"
#include "trials/TrialGoal.h"

namespace CodeBase::Trials {

// Perform a trick (`_trick`: the 360 spin or a completed backward turn)
// `_times` times; a count "n/times" is shown from two times on.
class TrickGoal final : public TrialGoal {
public:
    explicit TrickGoal(const TrialGoalSettings& settings)
        : _settings(std::make_shared<const TrialGoalSettings>(settings))
    {
    }

    void Begin(const TrialContext& context) override;
    void End() override { _trickSubscription.Reset(); }
    bool FoundWhatItNeeds() const override { return _foundTricks; }

private:
    void OnTrick();
    void ShowCount();

    // A copy of the authored settings, shared with the tasks' text functions,
    // so a task outlives its goal safely.
    std::shared_ptr<const TrialGoalSettings> _settings;
    int _performed = 0;
    bool _foundTricks = false;
    Engine::Subscription _trickSubscription;
};

} // namespace CodeBase::Trials
