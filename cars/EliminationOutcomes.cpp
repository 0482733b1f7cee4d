#include "cars/EliminationOutcomes.h"

#include "cars/CarController.h"
#include "cars/IDriverProgress.h"
#include "cars/IRaceWorld.h"
#include "cars/IScoreProcessor.h"

namespace CodeBase::Cars::Core {

void ScoredEliminationOutcome::Apply(CarController& car, IDriverProgress* raceData)
{
    car.Deactivate();
    if (raceData)
        raceData->MarkAsEliminated();
    _scores->ForElimination();
}

void LoseEliminationOutcome::Apply(CarController& car, IDriverProgress* raceData)
{
    car.Deactivate();
    if (raceData)
        raceData->MarkAsEliminated();
    // After a fall the race flow reports the same loss again; the world ignores it.
    _world->OnLose(_driverId);
}

} // namespace CodeBase::Cars::Core
