#pragma once

#include "cars/CarsFwd.h"
#include "cars/DriveDirection.h"
#include "engine/base/Event.h"
#include "engine/random/RandomFwd.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"

namespace CodeBase::Cars::Core {

// A computer rival's stunts: on timers it turns round to drive in reverse
// (and back) or spins 360 degrees, nudging its steering before a spin.
//
// On the rival's object beside its driver (IStuntDriver) and the car's
// TricksRotation, both found when the component wakes; it hands its own drive
// direction to the tricks. Give it the game's generator with Construct before
// the race; its work starts by itself when the driver raises RaceStarted.
//
// Per race: 0 spins in half of the races, else 1, 2 or 3. The first wait is
// Random(4..11) * the driver's id seconds (later rivals wait longer); after
// each trick a new Random(4..11), after a moment with no trick 3 s. Reverse
// turns do not use up the count. All waits are game seconds.
class StuntAI : public Engine::Component {
public:
    static constexpr float PlayerDeltaDistanceThreshold = 0.08f;

    // `random` is the game's generator; it must outlive the component.
    void Construct(Engine::Random& random) { _random = &random; }

    // Added by the rival's driver to its steering angle.
    float SteeringOffset = 0.0f;

    // Runs the spin stunt (steer away, align, spin) to its end.
    Engine::Routine Make360Turn();
    void MakeReverseTurn() { _driveDirection.Toggle(); }
    void MakeReverseTrick() { _driveDirection.Toggle(); }
    // A whole number of seconds, 4..11.
    int RandomDelay();

    int PossibleTricksCount() const { return _possibleTricksCount; }
    DriveDirection& Direction() { return _driveDirection; }

    void Awake() override;
    void OnDisable() override;

private:
    static Engine::Routine TrickLoop(StuntAI* self, float firstWait);
    static Engine::Routine SpinStunt(StuntAI* self);
    void OnRaceStarted();
    bool CanMakeTrick() const;
    int Range(int minInclusive, int maxInclusive);

    Engine::RoutineRunner _routines{*this};
    IStuntDriver* _mainAi = nullptr;
    TricksRotation* _tricksRotation = nullptr;
    DriveDirection _driveDirection;
    int _possibleTricksCount = 0;
    Engine::Random* _random = nullptr;
    Engine::Subscription _raceStarted;
};

} // namespace CodeBase::Cars::Core
