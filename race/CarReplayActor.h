#pragma once

#include <vector>

#include "cars/CarController.h"
#include "cars/CarSimState.h"
#include "cars/CarsFwd.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/DriverProgress.h"
#include "race/IReplayable.h"
#include "race/RaceFwd.h"

namespace CodeBase::Race {

// A car in the replay (the player's and every rival): each recorded step
// keeps the car's simulation state and its standings place; playback turns
// the car's controls off, makes the body kinematic and poses it from the
// states, so the car shows its recorded drift, steering and fever again.
// The car comes back to normal only at the next race's reset (cars are
// rebuilt for every race anyway).
class CarReplayActor final : public Engine::Component, public IReplayable {
public:
    static constexpr float LabelDelay = 5.0f; // game seconds before a rival's label shows again
    // The place of a record whose race ended at playback time (the label
    // goes, and no finish place is claimed by a replayed car).
    static constexpr int EndedFinishPlace = 30;

    struct State {
        Cars::Core::CarSimState Sim;
        int RacePlace = 0;
    };

    // Whether the race had more than one car: the player's label shows in
    // the playback only then (a rival's always does).
    void SetMultiCarRace(bool multiCar) { _multiCar = multiCar; }

    void RecordState() override;
    void StartReplay() override;
    void Initialize() override;
    void PlayStateAt(int frame) override;
    void SetDefaults() override;
    void OnEndRace() override;

    const std::vector<State>& States() const { return _states; }

private:
    static Engine::Routine ClearTrailsNextFrame(CarReplayActor* self);

    Engine::Handle<Cars::Core::CarController> _car;
    Engine::Handle<Engine::Rigidbody> _body;
    Engine::Handle<DriverProgress> _record;
    std::vector<State> _states;
    bool _multiCar = false;
    Engine::RoutineRunner _routines{*this};
};

} // namespace CodeBase::Race
