/*
 * Turns a rival count and a lead-in time into countdown delays and head starts, counting negative
 * rivals as none.
 */
#include "trials/StaggeredStart.h"

#include <algorithm>

namespace CodeBase::Trials {

Race::RaceStartPlan StaggeredStart::PlanFor(int rivalsCount, float rivalsShown) const
{
    const int rivals = std::max(rivalsCount, 0);
    const float step = (static_cast<float>(rivals) * Gap + rivalsShown) / 3.0f;
    std::vector<float> leads(static_cast<std::size_t>(rivals));
    // Rival 0 gets the shortest lead, 2.5 s; the highest index leaves first.
    for (int i = 0; i < rivals; ++i)
        leads[static_cast<std::size_t>(i)] = static_cast<float>(i + 1) * Gap;
    return Race::RaceStartPlan({FirstCountDelay, step, step, step, LastCountDelay}, std::move(leads), PlayerStartCount);
}

} // namespace CodeBase::Trials
