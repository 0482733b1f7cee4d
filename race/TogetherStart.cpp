/*
 * Builds a start plan of equal ticks in which no rival has a lead; a negative rival count is taken
 * as zero.
 */
#include "race/TogetherStart.h"

#include <algorithm>

namespace CodeBase::Race {

RaceStartPlan TogetherStart::PlanFor(int rivalsCount, float) const
{
    return RaceStartPlan({Tick, Tick, Tick, Tick, Tick},
        std::vector<float>(static_cast<std::size_t>(std::max(rivalsCount, 0)), RaceStartPlan::NoLead),
        PlayerStartCount);
}

} // namespace CodeBase::Race
