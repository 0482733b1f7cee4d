/*
 * Turns the consent answers into switches on the analytics platform and the engine's own
 * analytics. Initialize applies the test setting first, then the consent where GDPR applies, and
 * resumes the engine analytics last. Later consent changes come back through
 * UpdatePrivacySettings.
 */
#include "platform/AnalyticsPrivacy.h"

#include "engine/base/Log.h"
#include "platform/IGdprService.h"
#include "sdk/analytics/AnalyticsPlatform.h"
#include "sdk/analytics/EngineAnalytics.h"

namespace CodeBase::Platform {

AnalyticsPrivacy::AnalyticsPrivacy(IGdprService& gdpr, bool eventSubmissionDisabled,
    Sdk::Analytics::AnalyticsPlatform& analytics, Sdk::Analytics::EngineAnalytics& engineAnalytics)
    : _gdpr(gdpr)
    , _eventSubmissionDisabled(eventSubmissionDisabled)
    , _analytics(analytics)
    , _engineAnalytics(engineAnalytics)
{
}

void AnalyticsPrivacy::Initialize()
{
    if (_eventSubmissionDisabled) {
        _analytics.SetEventSubmission(false);
        Engine::Log::Info("Analytics", "Analytics Privacy. Event submission disabled by test settings");
    }
    if (_gdpr.IsApplicable()) {
        _changed = _gdpr.AnalyticsConsentStateChanged.Subscribe([this] { UpdatePrivacySettings(); });
        UpdatePrivacySettings();
    }
    // Comes after the block above so that, where GDPR applies, the limits are set before the
    // engine analytics goes on.
    _engineAnalytics.ResumeInitialization();
}

void AnalyticsPrivacy::UpdatePrivacySettings()
{
    const bool limited = _gdpr.AnalyticsDataCollectionLimited();
    _analytics.SetAdvertisingIdTracking(_gdpr.AdTrackingEnabled());
    // With consent given but the test setting on, this is true && false, so a consent change can't
    // turn submission back on.
    _analytics.SetEventSubmission(!limited && !_eventSubmissionDisabled);
    _engineAnalytics.SetPerformanceReporting(false);
    _engineAnalytics.LimitUserTracking(true);
    _engineAnalytics.SetDeviceStatistics(false);
    Engine::Log::Info(
        "Analytics", std::string("Analytics Privacy. DataCollectionLimited: ") + (limited ? "True" : "False"));
}

} // namespace CodeBase::Platform
