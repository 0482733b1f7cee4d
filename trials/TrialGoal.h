#pragma once

#include <memory>
#include <string>

#include "core/TrialGoalSettings.h"
#include "trials/TrialTask.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// A stage goal: turns what happens in the race into its tasks. The run makes
// a fresh goal from the authored settings for every attempt (the settings are
// shared, everything of the run is the goal's own), begins it with the run's
// context, asks whether it is achieved and ends it once.
//
//     Begin(context)      tasks made, race events subscribed
//     ... race ...        the tasks move Pending -> Active -> Done / Failed
//     PrepareReplay()     (when the finished race's replay starts)
//     End()               every subscription dropped; the tasks stay readable
class TrialGoal {
public:
    virtual ~TrialGoal() = default;

    const TrialTasks& Tasks() const { return _tasks; }
    // A short authored description; "" unless a goal says more.
    virtual std::string Summary() const { return {}; }
    virtual void Begin(const TrialContext& context) = 0;
    virtual void End() = 0;
    virtual void PrepareReplay() { }
    // Begin found what the goal needs on the track (its rivals, zones, gates
    // or the car's tricks); without it the goal can never be achieved.
    virtual bool FoundWhatItNeeds() const { return true; }

    // At least one task, and every task Done.
    bool Achieved() const;

    // A new goal of the settings' kind over those settings.
    static std::unique_ptr<TrialGoal> Create(const TrialGoalSettings& settings);

protected:
    TrialTasks _tasks;
};

} // namespace CodeBase::Trials
