#pragma once

namespace CodeBase::StaticData {

// Analytics switches of the monetisation settings.
struct AnalyticsSettings {
    bool DisableEventSubmission = false; // a test setting: send no analytics events
};

} // namespace CodeBase::StaticData
