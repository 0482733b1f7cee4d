#pragma once

#include "race/IRaceStartSchedule.h"

namespace CodeBase::Trials {

// The trials' staggered start: the rivals leave one after another, `Gap`
// seconds apart and ahead of the player, the last of them `rivalsShown`
// seconds after the countdown begins; the player's car goes at the "0",
// which comes rivals x 2.5 + rivalsShown seconds in, and the countdown ends
// 0.8 s later. Counts 3, 2, 1 and 0 are evenly spaced over that time.
//
// Three rivals, rivalsShown 1: counts at 0, 2.83, 5.67 and 8.5 s (the player
// starts), end at 9.3 s; rivals 2, 1 and 0 leave at 1.0, 3.5 and 6.0 s.
class StaggeredStart final : public Race::IRaceStartSchedule {
public:
    static constexpr float Gap = 2.5f; // seconds between two rivals' starts
    static constexpr int PlayerStartCount = 0;
    static constexpr float FirstCountDelay = 0.0f;
    static constexpr float LastCountDelay = 0.8f; // from the "0" to the end of the countdown

    Race::RaceStartPlan PlanFor(int rivalsCount, float rivalsShown) const override;
};

} // namespace CodeBase::Trials
