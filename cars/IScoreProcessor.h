#pragma once

#include "core/IService.h"
#include "engine/base/Event.h"
#include "cars/ScoresType.h"

namespace CodeBase::Race {

// Turns eliminations and tricks into bonus points and announces every bonus
// (to the score feed, the statistics, the trials' goals). The race's
// ScoreProcessor implements it; it lives here because the cars' elimination
// outcomes pay through it.
class IScoreProcessor : public Infrastructure::Services::IService {
public:
    // The kind of bonus and its points.
    Engine::Event<ScoresType, int> Added;
    // The player eliminated an opponent.
    Engine::Event<> OpponentEliminated;

    // The player eliminated one opponent.
    virtual void ForElimination() = 0;
    virtual void ForReverseDrift() = 0;
    virtual void ForSpin360() = 0;
    // Opponents in the race just built.
    virtual void SetOpponents(int amount) = 0;
    virtual void ResetEliminatedOpponents() = 0;
};

} // namespace CodeBase::Race
