/*
 * Works out from the stored purpose strings whether analytics is allowed, with HasConsent reading
 * the strings and HasPurpose testing single positions in them.
 */
#include "platform/GdprAnalyticsFromCmp.h"

#include <string>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/prefs/IPreferenceStore.h"
#include "sdk/consent/ConsentPlatform.h"

namespace CodeBase::Platform {

bool GdprAnalyticsFromCmp::HasPurpose(std::string_view flags, int purpose)
{
    // Purpose 9 sits at index 8, so a string of eight characters gives false. Testing for values
    // below 1 first keeps a negative number out of the cast.
    if (purpose < 1 || static_cast<std::size_t>(purpose) > flags.size())
        return false;
    return flags[static_cast<std::size_t>(purpose - 1)] == '1';
}

bool GdprAnalyticsFromCmp::HasConsent(
    const Engine::IPreferenceStore& preferences, bool treatLegitimateInterestAsConsent)
{
    const std::string consents = preferences.GetString(Sdk::Consent::ConsentPlatform::PurposeConsentsKey);
    const bool c9 = HasPurpose(consents, 9);
    const bool c10 = HasPurpose(consents, 10);
    bool allowed = c9 || c10;
    if (treatLegitimateInterestAsConsent) {
        const std::string interests
            = preferences.GetString(Sdk::Consent::ConsentPlatform::PurposeLegitimateInterestsKey);
        allowed = allowed || HasPurpose(interests, 9) || HasPurpose(interests, 10);
    }
    // c9 and c10 show the consent string only, so analyticsAllowed can be True with both False
    // when a legitimate interest counted.
    Engine::Log::Info("Privacy",
        Engine::Format("Read IABTCF_PurposeConsents. c9: {0}, c10: {1}, analyticsAllowed: {2}", c9 ? "True" : "False",
            c10 ? "True" : "False", allowed ? "True" : "False"));
    return allowed;
}

} // namespace CodeBase::Platform
