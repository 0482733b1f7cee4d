#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "cars/CarsFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "race/RaceFwd.h"
#include "track/DriftZone.h"
#include "track/TrackFwd.h"
#include "trials/TrialGoal.h"

namespace CodeBase::Trials {

// The goals of the drift zones: one task per zone, numbered in the order the
// route reaches the zones, whose gates show the zone's number on the road.
// Each zone is watched by a check of the goal's kind:
//
// reverse zones: the first update decides the entry (driving backward:
//   Active; forward: Failed for good); completing backward is Done, completing
//   forward or leaving the zone is Failed.
// spin zones: any update Activates; a 360 spin under way during any update
//   marks the zone spun; completing a spun zone is Done, an unspun one or
//   leaving it Failed.
//
// A zone completed with the car doing the kind's trick celebrates (its
// fireworks, recorded for the replay), whatever its task's state.
class ZoneGoal : public TrialGoal {
public:
    enum class Kind { Reverse, Spin };

    ZoneGoal(const TrialGoalSettings& settings, Kind kind);
    ~ZoneGoal() override;

    void Begin(const TrialContext& context) override;
    void End() override;
    bool FoundWhatItNeeds() const override { return !_checks.empty(); }

private:
    struct Check;
    void ShowLabels();

    // A copy of the authored settings, shared with the tasks' text functions,
    // so a task outlives its goal safely.
    std::shared_ptr<const TrialGoalSettings> _settings;
    Kind _kind;
    std::vector<std::unique_ptr<Check>> _checks;
    std::vector<Engine::Handle<Logic::Track::DriftZone>> _zones;
    const Logic::Track::RaceTrack* _track = nullptr;
    TrialTexts* _texts = nullptr;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::Trials
