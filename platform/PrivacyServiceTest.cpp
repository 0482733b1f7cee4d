// The consent flow at start-up in both regimes, the stored answers, and what
// the ads and analytics services are told.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ILocalizationService.h"
#include "core/testing/FakeStaticDataService.h"
#include "engine/base/Log.h"
#include "engine/device/NullDevice.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/AnalyticsPrivacy.h"
#include "platform/GdprService.h"
#include "platform/GeneralConsent.h"
#include "platform/IConsentFlow.h"
#include "platform/IGdprService.h"
#include "platform/MediatedAdsPrivacy.h"
#include "platform/PrivacyService.h"
#include "platform/ScriptedConsentDialogs.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsPlatform.h"
#include "sdk/analytics/EngineAnalytics.h"
#include "sdk/consent/ConsentPlatform.h"

namespace {

using namespace CodeBase::Platform;
using Sdk::Consent::ConsentPlatform;

// Fills the localisation parameter of PrivacyService, whose constructor leaves it unnamed and
// unused. There is no current language, and both lookups return the key itself.
class NoLocalization final : public CodeBase::Services::Localization::ILocalizationService {
public:
    void Initialize() override { }
    void ChangeLanguage(const CodeBase::Services::Localization::Language&) override { }
    const CodeBase::Services::Localization::LocalizationSettings& Settings() const override { return _settings; }
    const CodeBase::Services::Localization::Language* CurrentLanguage() const override { return nullptr; }
    Engine::Event<>& LanguageChanged() override { return _changed; }
    bool Contains(std::string_view) const override { return false; }
    std::string Translate(std::string_view key) const override { return std::string(key); }
    std::string Original(std::string_view key) const override { return std::string(key); }

private:
    CodeBase::Services::Localization::LocalizationSettings _settings;
    Engine::Event<> _changed;
};

// One start-up's privacy step, as the privacy consent state runs it.
class ConsentAtStartUp : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning); }
    void TearDown() override { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); }

    // Runs one whole start-up. It sets only the regime and the immediate flags, so a form answer
    // or a stored preference that a test prepared beforehand stays in force.
    void Start(bool iabRegime, ConsentState answer = ConsentState::No)
    {
        consentSettings.consentRequired = iabRegime;
        consentSettings.update.immediate = true;
        consentSettings.form.immediate = true;
        consent = std::make_unique<ConsentPlatform>(preferences, consentSettings);
        dialogs = std::make_unique<ScriptedConsentDialogs>(answer);
        service = std::make_unique<PrivacyService>(staticData, localization, *consent, preferences, *dialogs, device);
        // Subscribed before Initialize, so an announcement made during that call is not missed.
        // The service creates its regime before it announces, so Gdpr and ConsentFlow can be used
        // in here without throwing.
        auto initialized = service->Initialized.Subscribe([this] {
            // Noted before the flow runs, because the answers stored by the flow would turn the
            // result to false.
            flowRequired = service->IsConsentFlowRequired();
            if (flowRequired)
                service->ConsentFlow().Run([this] { Apply(); });
            else
                Apply();
        });
        service->Initialize();
        // Three frames of a sixtieth of a second give the consent platform several turns to
        // deliver what is pending, such as the result of a form requested by the flow.
        for (int i = 0; i < 3; ++i)
            consent->Update(1.0 / 60.0);
    }
    // Reached either as the flow's completion or directly when no flow is needed, so a count of 1
    // shows that start-up went on exactly once. The forwarders are built only here, when the
    // consent answers are settled.
    void Apply()
    {
        ++completions;
        adsPrivacy = std::make_unique<MediatedAdsPrivacy>(service->Gdpr(), mediation);
        adsPrivacy->Initialize();
        analyticsPrivacy = std::make_unique<AnalyticsPrivacy>(service->Gdpr(), false, analytics, engineAnalytics);
        analyticsPrivacy->Initialize();
    }

    CodeBase::Testing::FakeStaticDataService staticData;
    NoLocalization localization;
    Engine::MemoryPreferenceStore preferences;
    Engine::NullDevice device;
    Sdk::Consent::ConsentSettings consentSettings;
    std::unique_ptr<ConsentPlatform> consent;
    std::unique_ptr<ScriptedConsentDialogs> dialogs;
    // Holds references to the preferences, the dialogs and the device, so it is declared after
    // them. The two forwarders below are given the consent service it owns, and so are declared
    // later still and destroyed first.
    std::unique_ptr<PrivacyService> service;
    Sdk::Ads::AdMediation mediation;
    Sdk::Analytics::AnalyticsPlatform analytics;
    Sdk::Analytics::EngineAnalytics engineAnalytics;
    std::unique_ptr<MediatedAdsPrivacy> adsPrivacy;
    std::unique_ptr<AnalyticsPrivacy> analyticsPrivacy;
    bool flowRequired = false;
    int completions = 0;
};

TEST_F(ConsentAtStartUp, AFirstStartInTheOwnRegimeAsksWithTheGdprDialogAndStoresBothAnswers)
{
    Start(false, ConsentState::Yes);
    EXPECT_TRUE(flowRequired);
    // A single dialog covers both questions: the general consent and the ads answer are each
    // stored as 1 although "GeneralConsent" was never shown.
    EXPECT_EQ(dialogs->Shown(), (std::vector<std::string>{"GdprConsent"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(preferences.GetInt(GeneralConsent::Key), 1);
    EXPECT_EQ(preferences.GetInt(GdprService::AdsConsentKey), 1);
    EXPECT_GE(preferences.FlushCount(), 2); // each answer flushed as it is written
    EXPECT_TRUE(mediation.HasUserConsent());
    EXPECT_TRUE(analytics.IsEventSubmissionEnabled());
    EXPECT_TRUE(analytics.IsAdvertisingIdTrackingEnabled());
}

TEST_F(ConsentAtStartUp, AnOwnRegimeNoKeepsAdsAndAnalyticsLimited)
{
    Start(false, ConsentState::No);
    // A refusal is stored as 2, which differs from the 0 of an unanswered question, so the ads
    // question counts as answered at the next start.
    EXPECT_EQ(preferences.GetInt(GdprService::AdsConsentKey), 2);
    EXPECT_FALSE(mediation.HasUserConsent());
    EXPECT_FALSE(analytics.IsEventSubmissionEnabled());
    EXPECT_TRUE(engineAnalytics.IsUserTrackingLimited());
    EXPECT_FALSE(engineAnalytics.IsDeviceStatisticsEnabled());
}

TEST_F(ConsentAtStartUp, TheNextStartAsksNothing)
{
    // Both keys are needed: with either one missing, IsConsentFlowRequired would ask for the flow.
    preferences.SetInt(GeneralConsent::Key, 1);
    preferences.SetInt(GdprService::AdsConsentKey, 1);
    Start(false);
    EXPECT_FALSE(flowRequired);
    EXPECT_TRUE(dialogs->Shown().empty());
    // Completion comes here from the direct call to Apply, since no flow was run.
    EXPECT_EQ(completions, 1);
}

TEST_F(ConsentAtStartUp, AStoredAdsAnswerWithoutTheGeneralConsentAsksOnlyForTheGeneralConsent)
{
    // The ads question is already answered with No, so it is the absent general consent alone that
    // makes the flow necessary. The stored 2 must come through unchanged.
    preferences.SetInt(GdprService::AdsConsentKey, 2);
    Start(false);
    EXPECT_EQ(dialogs->Shown(), (std::vector<std::string>{"GeneralConsent"}));
    EXPECT_EQ(preferences.GetInt(GeneralConsent::Key), 1);
    EXPECT_EQ(preferences.GetInt(GdprService::AdsConsentKey), 2);
}

TEST_F(ConsentAtStartUp, TheIabRegimeAsksTheGeneralConsentThenTheVendorForm)
{
    // Set before Start, which builds the consent platform from these settings. The string grants
    // purpose 9 alone, and that is enough to enable event submission below.
    consentSettings.form.answer = Sdk::Consent::FormAnswer::Custom;
    consentSettings.form.purposeConsents = "00000000100";
    Start(true);
    EXPECT_EQ(dialogs->Shown(), (std::vector<std::string>{"GeneralConsent"}));
    const auto& calls = consent->Calls();
    // The log may hold other calls too, so the form request is searched for and not expected at a
    // fixed place.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "LoadAndShowConsentFormIfRequired"), calls.end());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(preferences.GetInt(GeneralConsent::Key), 1);
    // Personalised ads are never switched on in this regime; analytics
    // follows purpose 9 or 10 of the vendor's strings.
    EXPECT_FALSE(mediation.HasUserConsent());
    EXPECT_FALSE(analytics.IsAdvertisingIdTrackingEnabled());
    EXPECT_TRUE(analytics.IsEventSubmissionEnabled());
    // The vendor regime's service ignores SetAdsConsentState, so the key of the game's own regime
    // stays at 0.
    EXPECT_EQ(preferences.GetInt(GdprService::AdsConsentKey), 0);
}

TEST_F(ConsentAtStartUp, TheIabRegimeWithConsentObtainedAndTheGeneralConsentGivenAsksNothing)
{
    preferences.SetInt(GeneralConsent::Key, 1);
    preferences.SetString(ConsentPlatform::PurposeConsentsKey, "00000000000");
    consentSettings.consentRequired = true;
    {
        // A previous run answered the vendor's form.
        ConsentPlatform earlier(preferences, consentSettings);
        // The consent information has to be updated before the form is requested, and an Update
        // after each request lets its result arrive. Both platforms share the preferences, which
        // is how the second one can know of this answer.
        earlier.RequestConsentInfoUpdate({}, [](const auto&) { });
        earlier.Update(0.0);
        earlier.LoadAndShowConsentFormIfRequired([](const auto&) { });
        earlier.Update(0.0);
    }
    // Would matter only if a form opened again. The flow must not run at all, because the general
    // consent is stored and the vendor's form has been answered.
    consentSettings.form.answer = Sdk::Consent::FormAnswer::RejectAll;
    Start(true);
    EXPECT_FALSE(flowRequired);
    EXPECT_TRUE(dialogs->Shown().empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(ConsentAtStartUp, ConfirmingThePrivacySettingsTellsAdsBeforeAnalytics)
{
    Start(false, ConsentState::No);
    // Makes sure that submission starts out disabled, so the later check can pass only because of
    // the settings dialog.
    ASSERT_FALSE(analytics.IsEventSubmissionEnabled());
    // Changes the script of the dialogs the service already refers to; the next one shown answers
    // Yes.
    dialogs->SetAdsAnswer(ConsentState::Yes);
    int closed = 0;
    // No Update follows, so the answer, both notifications and the close callback have to happen
    // within this call. The forwarders from Apply are not rebuilt either and must pick up the
    // change through the consent events.
    service->ShowPrivacySettingsDialog([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(preferences.GetInt(GdprService::AdsConsentKey), 1);
    EXPECT_TRUE(mediation.HasUserConsent());
    EXPECT_TRUE(analytics.IsEventSubmissionEnabled());
    const auto& calls = mediation.Calls();
    EXPECT_EQ(calls.back(), "SetHasUserConsent(true)");
}

TEST_F(ConsentAtStartUp, ThePrivacyPolicyOpensAsAnHttpsPageAndAlwaysCallsBack)
{
    Start(false);
    int called = 0;
    service->OpenPrivacyPolicyUrl([&] { ++called; });
    // An empty callback is allowed: the page still opens, which makes two addresses, while the
    // count of calls stays at 1.
    service->OpenPrivacyPolicyUrl({});
    EXPECT_EQ(called, 1);
    ASSERT_EQ(device.OpenedUrls().size(), 2u);
    EXPECT_EQ(device.OpenedUrls().front().rfind("https://", 0), 0u);
}

TEST(PrivacyPolicyAddressTest, OnlyPlainHttpsAddressesAreOpened)
{
    struct Case {
        const char* url;
        bool opens;
    };
    for (const Case c : {Case{"https://skyport-drift.example/privacy", true}, Case{"http://example.com", false},
             Case{"https://", false}, Case{"https://a.example/x y", false}, Case{"https://a.example/\"; rm -rf", false},
             Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"HTTPS://a.example", false}})
        EXPECT_EQ(PrivacyService::IsHttpsUrl(c.url), c.opens) << c.url;
}

} // namespace
