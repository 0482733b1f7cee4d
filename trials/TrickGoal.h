#pragma once

#include "engine/base/Event.h"
#include "trials/TrialGoal.h"

namespace CodeBase::Trials {

// Perform a trick (`_trick`: the 360 spin or a completed backward turn)
// `_times` times; a count "n/times" is shown from two times on.
class TrickGoal final : public TrialGoal {
public:
    explicit TrickGoal(const TrialGoalSettings& settings)
        : _settings(&settings)
    {
    }

    void Begin(const TrialContext& context) override;
    void End() override { _trickSubscription.Reset(); }

private:
    void OnTrick();
    void ShowCount();

    const TrialGoalSettings* _settings;
    int _performed = 0;
    Engine::Subscription _trickSubscription;
};

} // namespace CodeBase::Trials
