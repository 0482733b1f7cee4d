#pragma once

namespace CodeBase::Trials {

// The trials' design events ("Trials:..."); handed only to the trials
// service. The events come with the trial texts and analytics.
class TrialAnalytics {
public:
    TrialAnalytics() = default;
};

} // namespace CodeBase::Trials
