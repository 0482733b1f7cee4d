#pragma once

#include <memory>
#include <vector>

#include "cars/TricksRotation.h"
#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "race/RaceFwd.h"
#include "trials/TrialGoal.h"
#include "trials/TrickGate.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// Pass every trick gate doing its trick: one task per gate, numbered in the
// order the route reaches them; entering a gate doing its trick passes it
// (Done, passed colour, fireworks), without fails it (Failed, failed colour);
// either way the gate is marked, and the mark is recorded for the replay.
// With `_throughFinish` the finish is one more task, decided by the trick
// under way when the car finishes.
class TrickGatesGoal final : public TrialGoal {
public:
    explicit TrickGatesGoal(const TrialGoalSettings& settings)
        : _settings(std::make_shared<const TrialGoalSettings>(settings))
    {
    }

    void Begin(const TrialContext& context) override;
    void End() override;
    // The gates back to their authored colours, so the recorded marks repaint them.
    void PrepareReplay() override;
    bool FoundWhatItNeeds() const override { return !_tasks.empty(); }

private:
    void OnGateEntered(TrickGate& gate);
    void OnFinished();
    void NumberGates();

    // A copy of the authored settings, shared with the tasks' text functions,
    // so a task outlives its goal safely.
    std::shared_ptr<const TrialGoalSettings> _settings;
    std::vector<Engine::Handle<TrickGate>> _gates;
    Engine::Handle<Cars::Core::TricksRotation> _tricks;
    std::shared_ptr<TrialTask> _finish;
    TrialTexts* _texts = nullptr;
    Race::IRaceReplay* _replay = nullptr;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace CodeBase::Trials
