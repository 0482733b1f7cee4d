#pragma once

#include <string_view>

#include "engine/prefs/PrefsFwd.h"

namespace CodeBase::Platform {

// Reads the analytics consent out of the consent platform's purpose strings
// ("IABTCF_PurposeConsents", "IABTCF_PurposeLegitimateInterests").
class GdprAnalyticsFromCmp {
public:
    // Purpose 9 or 10 granted in the consent string; with the flag, a grant
    // in the legitimate-interest string counts too. Logs the two readings.
    static bool HasConsent(const Engine::IPreferenceStore& preferences, bool treatLegitimateInterestAsConsent);
    // Whether the character for purpose n (1-based) is '1'; false for an
    // empty string or a position outside it.
    static bool HasPurpose(std::string_view flags, int purpose);
};

} // namespace CodeBase::Platform
