#pragma once

#include <optional>

#include "core/AnalyticsSettings.h"
#include "core/MediationSettings.h"

namespace CodeBase::StaticData {

// Authored at "StaticData/Monetization/Settings".
struct MonetizationSettings {
    CodeBase::StaticData::MediationSettings MediationSettings;
    std::optional<AnalyticsSettings> Analytics; // absent counts as "submit events"
};

} // namespace CodeBase::StaticData
