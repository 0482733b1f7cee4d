#pragma once

#include <functional>
#include <string>

#include "cars/CarController.h"
#include "cars/TrickType.h"
#include "cars/TricksRotation.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "trials/GestureHint.h"
#include "trials/ITrialStageFeature.h"

namespace CodeBase::Trials {

// Teaches a trick on a stage: when the run begins it puts its gesture hint
// (the template `_hintPrefab`) on the race HUD, hidden; shows it the first
// frame a trick is possible (full speed, on the ground, not turning); hides
// it for good once the trick is done or the car finishes. The run's end
// hides it and destroys it half a second later. Shown at most once a run.
//
// Idle -> armed (Begin) -> shown -> completed (trick or finish) -> idle (End).
// Without a template, a HUD or the car's tricks it does nothing for the run.
class TrickHint : public Engine::Component, public ITrialStageFeature {
public:
    static constexpr float RemoveDelay = 0.5f; // seconds from the run's end to the hint's removal

    Cars::Core::TrickType _trick = Cars::Core::TrickType::Reverse;
    std::string _hintPrefab; // resource path of a GestureHint template

    void Begin(const TrialContext& context) override;
    void End() override;

    GestureHint* Hint() const { return _hint.Get(); }
    bool Shown() const { return _shown; }
    bool Completed() const { return _completed; }
    // What counts as "a trick is possible now"; the car's tricks unless set.
    void SetTrickPossible(std::function<bool()> possible) { _possible = std::move(possible); }

    void Update() override;

private:
    void Complete();
    bool TrickPossible() const;

    Engine::Handle<Cars::Core::CarController> _car;
    Engine::Handle<Cars::Core::TricksRotation> _tricks;
    Engine::Handle<GestureHint> _hint;
    Engine::SubscriptionBag _subscriptions;
    std::function<bool()> _possible;
    bool _shown = false;
    bool _completed = false;
};

} // namespace CodeBase::Trials
