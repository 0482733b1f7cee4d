#pragma once

#include "cars/CarsFwd.h"
#include "cars/IEliminationOutcome.h"

namespace CodeBase::Cars::Core {

// A rival the player knocks out: the car stops, its driver is out (place
// 30), and the player is credited with the elimination.
class ScoredEliminationOutcome final : public IEliminationOutcome {
public:
    // The score processor must outlive the outcome.
    explicit ScoredEliminationOutcome(Race::IScoreProcessor& scores)
        : _scores(&scores)
    {
    }
    void Apply(CarController& car, IDriverProgress* raceData) override;

private:
    Race::IScoreProcessor* _scores;
};

// The local player's car in an online race: knocked out means lost.
class LoseEliminationOutcome final : public IEliminationOutcome {
public:
    // The world must outlive the outcome.
    LoseEliminationOutcome(Race::IRaceWorld& world, int driverId)
        : _world(&world)
        , _driverId(driverId)
    {
    }
    void Apply(CarController& car, IDriverProgress* raceData) override;

private:
    Race::IRaceWorld* _world;
    int _driverId;
};

} // namespace CodeBase::Cars::Core
