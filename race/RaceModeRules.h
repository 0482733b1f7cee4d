#pragma once

namespace CodeBase::Race {

// What a race mode allows and reports.
struct RaceModeRules {
    bool ReviveAllowed = false;
    // Progression events go to analytics and the review prompt is offered
    // (campaign and online quick match, not trials).
    bool ProgressionReported = false;
};

} // namespace CodeBase::Race
