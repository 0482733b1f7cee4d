#pragma once

#include <memory>
#include <vector>

#include "cars/CarsFwd.h"
#include "core/TrialStage.h"
#include "engine/base/Event.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/RaceFwd.h"
#include "track/TrackFwd.h"
#include "trials/ITrialStageFeature.h"
#include "trials/TrialGoal.h"
#include "trials/TrialStageTicket.h"
#include "trials/TrialTask.h"
#include "trials/TrialsFwd.h"

namespace CodeBase::Trials {

// The run of one stage's goals and stage features:
//
//     Begin(ticket, track, car, rivals)   features, then goals begun; tasks selected
//     ReportStart()                       countdown over: progression start or "Replay"
//     Finish(finished)  or  Cancel()      run ended; Finish records the result and saves
//
// Idle -> running (Begin) -> idle (Finish or Cancel); ReportStart and Finish
// act only while running. Goals, features and tasks stay until the next
// Begin, so the result screen still reads the tasks.
class TrialRun {
public:
    static constexpr int NoRivals = 0;

    // A bike look replaced by a car look for a rival (RivalCars).
    using ReplaceBikes = std::function<void(const std::vector<Race::RivalBrain*>&)>;

    TrialRun(ITrialsService& trials, Race::IScoreProcessor& scores, Race::IRaceReplay& replay, ReplaceBikes replaceBikes = {});
    ~TrialRun();

    // The race world the cars report to and the game's generator, handed on
    // to the stage features.
    void SetRaceWorld(Race::IRaceWorld* world, Engine::Random* random)
    {
        _world = world;
        _random = random;
    }
    // How stage features put things on the race HUD (TrialContext::CreateHudObject).
    void SetHud(std::function<Engine::Object*(const std::string& path)> createHudObject)
    {
        _createHudObject = std::move(createHudObject);
    }

    void Begin(const TrialStageTicket& ticket, const Logic::Track::RaceTrack* track, Cars::Core::CarController* car,
        const std::vector<Race::RivalBrain*>& rivals);
    void ReportStart();
    void Finish(bool finished);
    void Cancel();

    const TrialTasks& Tasks() const { return _tasks; }
    TrialStartStyle StartStyle() const;
    bool IsRunning() const { return _running; }
    // Every goal of the stage (the bonus goal aside) found what it needs on
    // the track; a stage that is not ready can never be passed.
    bool IsReady() const;
    const TrialStageTicket& Ticket() const { return _ticket; }

private:
    void EndRun();
    void OnReplayStarted();

    ITrialsService& _trials;
    Race::IScoreProcessor& _scores;
    Race::IRaceReplay& _replay;
    ReplaceBikes _replaceBikes;
    Race::IRaceWorld* _world = nullptr;
    Engine::Random* _random = nullptr;
    std::function<Engine::Object*(const std::string& path)> _createHudObject;
    std::vector<std::unique_ptr<TrialGoal>> _goals;
    std::unique_ptr<TrialGoal> _bonusGoal;
    TrialStageTicket _ticket;
    TrialTasks _tasks;
    // The features with the life of their components: a track torn down
    // before the run ends leaves nothing to end.
    struct Feature {
        Engine::Handle<Engine::Component> holder;
        ITrialStageFeature* feature = nullptr;
    };
    std::vector<Feature> _features;
    bool _running = false;
    bool _reportsProgress = false;
    Engine::Subscription _replayStarted;
};

} // namespace CodeBase::Trials
