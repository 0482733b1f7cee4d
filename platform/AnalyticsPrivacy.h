#pragma once

#include "engine/base/Event.h"
#include "platform/PlatformFwd.h"
#include "sdk/analytics/AnalyticsFwd.h"

namespace CodeBase::Platform {

// Applies the player's analytics consent to the analytics service (now and
// on every change) and lets the engine's own analytics start, always
// limited.
class AnalyticsPrivacy {
public:
    AnalyticsPrivacy(IGdprService& gdpr, bool eventSubmissionDisabled, Sdk::Analytics::AnalyticsPlatform& analytics,
        Sdk::Analytics::EngineAnalytics& engineAnalytics);
    void Initialize();

private:
    void UpdatePrivacySettings();

    IGdprService& _gdpr;
    bool _eventSubmissionDisabled;
    Sdk::Analytics::AnalyticsPlatform& _analytics;
    Sdk::Analytics::EngineAnalytics& _engineAnalytics;
    Engine::Subscription _changed;
};

} // namespace CodeBase::Platform
