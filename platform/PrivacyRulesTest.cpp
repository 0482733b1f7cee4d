// The consent answers the ads and analytics forwarders are given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/GdprAnalyticsFromCmp.h"
#include "platform/GdprService.h"
#include "sdk/consent/ConsentPlatform.h"

namespace {

using CodeBase::Platform::ConsentState;
using CodeBase::Platform::GdprAnalyticsFromCmp;
using CodeBase::Platform::GdprService;

TEST(PrivacyRulesTest, AnalyticsConsentComesFromPurposesNineAndTen)
{
    struct Case {
        std::string consents;
        std::string interests;
        bool allowed;
    };
    // Purposes count from 1 at the left, so purpose 9 is the character at index 8 and purpose 10
    // the one at index 9. "11111111001" grants 1 to 8 and 11 but neither of these two, so it is
    // refused.
    const Case cases[] = {
        {"00000000100", "", true}, // purpose 9
        {"00000000010", "", true}, // purpose 10
        {"11111111", "", false}, // too short to say anything about 9 or 10
        {"11111111001", "", false}, {"", "", false},
        {"00000000000", "00000000110", false}, // legitimate interest is not consent
    };
    for (const Case& c : cases) {
        Engine::MemoryPreferenceStore preferences;
        preferences.SetString(Sdk::Consent::ConsentPlatform::PurposeConsentsKey, c.consents);
        preferences.SetString(Sdk::Consent::ConsentPlatform::PurposeLegitimateInterestsKey, c.interests);
        EXPECT_EQ(GdprAnalyticsFromCmp::HasConsent(preferences, false), c.allowed) << "'" << c.consents << "'";
    }
}

TEST(PrivacyRulesTest, OwnRegimeFollowsTheStoredAdsAnswer)
{
    struct Case {
        int stored;
        ConsentState state;
        bool dialog;
        bool personalised;
        bool limited;
    };
    // An unknown state is treated as strictly as a No, with no personalised ads and limited
    // analytics; the only difference is that the dialog is shown. The stored 7 gives the same row
    // as 0.
    const Case cases[] = {
        {0, ConsentState::Unknown, true, false, true}, {1, ConsentState::Yes, false, true, false},
        {2, ConsentState::No, false, false, true},
        {7, ConsentState::Unknown, true, false, true}, // a damaged value asks again
    };
    for (const Case& c : cases) {
        Engine::MemoryPreferenceStore preferences;
        preferences.SetInt(GdprService::AdsConsentKey, c.stored);
        GdprService gdpr(preferences);
        EXPECT_EQ(gdpr.AdsConsentState(), c.state) << c.stored;
        EXPECT_EQ(gdpr.ShouldShowConsentDialog(), c.dialog) << c.stored;
        EXPECT_EQ(gdpr.PersonalizedAdsAllowed(), c.personalised) << c.stored;
        EXPECT_EQ(gdpr.AnalyticsDataCollectionLimited(), c.limited) << c.stored;
    }
}

TEST(PrivacyRulesTest, ChangingTheAdsAnswerStoresThenTellsAdsBeforeAnalytics)
{
    Engine::MemoryPreferenceStore preferences;
    GdprService gdpr(preferences);
    // Both handlers write to one list, so it records the order between the two events as well as
    // their number.
    std::vector<std::string> heard;
    // Reads the preference while the event is being raised. "ads 1" therefore shows that the
    // answer was stored first; an event raised before the write would have recorded "ads 0".
    auto ads = gdpr.AdsConsentStateChanged.Subscribe(
        [&] { heard.push_back("ads " + std::to_string(preferences.GetInt(GdprService::AdsConsentKey))); });
    auto analytics = gdpr.AnalyticsConsentStateChanged.Subscribe([&] { heard.push_back("analytics"); });
    gdpr.SetAdsConsentState(ConsentState::Yes);
    EXPECT_EQ(heard, (std::vector<std::string>{"ads 1", "analytics"}));
}

} // namespace
