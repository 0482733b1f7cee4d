#pragma once

#include <memory>

#include "race/IRaceStartSchedule.h"
#include "race/TogetherStart.h"

namespace CodeBase::Race {

// What a race mode allows and reports, and how its races start.
struct RaceModeRules {
    RaceModeRules() = default;
    // Without a schedule the cars start together.
    RaceModeRules(bool reviveAllowed, bool progressionReported, std::shared_ptr<const IRaceStartSchedule> schedule = {})
        : ReviveAllowed(reviveAllowed)
        , ProgressionReported(progressionReported)
        , StartSchedule(schedule ? std::move(schedule) : std::make_shared<TogetherStart>())
    {
    }

    bool ReviveAllowed = false;
    // Progression events go to analytics and the review prompt is offered
    // (campaign and online quick match, not trials).
    bool ProgressionReported = false;
    // Never null.
    std::shared_ptr<const IRaceStartSchedule> StartSchedule = std::make_shared<TogetherStart>();
};

} // namespace CodeBase::Race
