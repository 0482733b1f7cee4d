#pragma once

#include "race/IRaceStartSchedule.h"

namespace CodeBase::Race {

// Every car released together at the "2": five ticks 0.8 s of game time
// apart, no rival ahead (campaign and online races).
class TogetherStart final : public IRaceStartSchedule {
public:
    static constexpr float Tick = 0.8f;
    static constexpr int PlayerStartCount = 2;

    RaceStartPlan PlanFor(int rivalsCount, float rivalsShown) const override;
};

} // namespace CodeBase::Race
