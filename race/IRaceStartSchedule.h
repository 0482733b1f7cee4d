#pragma once

#include "race/RaceStartPlan.h"

namespace CodeBase::Race {

// Turns a race mode's start rule into the plan of one countdown.
class IRaceStartSchedule {
public:
    virtual ~IRaceStartSchedule() = default;
    // `rivalsShown`: seconds after which the rivals count as shown on the
    // grid (the race world passes 1.0; a together start ignores it).
    virtual RaceStartPlan PlanFor(int rivalsCount, float rivalsShown) const = 0;
};

} // namespace CodeBase::Race
