#pragma once

#include "engine/base/Event.h"
#include "trials/TrialGoal.h"

namespace CodeBase::Trials {

// Added by the stage run to every stage with racing rivals: the first car
// over the line decides. The player's finish completes the task, a rival's
// fails it; a fall leaves it Pending.
class FinishFirstGoal final : public TrialGoal {
public:
    void Begin(const TrialContext& context) override;
    void End() override { _subscriptions.Clear(); }

private:
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Trials
