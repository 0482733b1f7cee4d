/*
 * Declares the analytics service and the state its calls share. The level notifications depend on
 * the record pointer that Initialize sets, so it has to run before them. The services are held by
 * reference and must outlive this object.
 */
#pragma once

#include <string>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "platform/IAnalyticsService.h"
#include "sdk/ads/AdsFwd.h"
#include "sdk/analytics/AnalyticsFwd.h"

namespace Sdk::Analytics {
// Declared without its values, which is enough to pass it by value; an enum class without a stated
// type is an int.
enum class ProgressionStatus;
} // namespace Sdk::Analytics

namespace CodeBase::Platform {

// The analytics service over the analytics platform; ad revenue comes from
// the ad-mediation service.
class AnalyticsService final : public IAnalyticsService {
public:
    AnalyticsService(Services::PersistentProgress::IPersistentProgressService& progressService,
        Sdk::Analytics::AnalyticsPlatform& analytics, Sdk::Ads::AdMediation& mediation);

    void Initialize() override;
    void SubscribeAdRevenue() override;
    void LevelStarted() override;
    void NotifyLevelCompleted(std::function<void()> callback) override;
    void NotifyLevelFailed(std::function<void()> callback) override;

private:
    void TrackProgress(Sdk::Analytics::ProgressionStatus status);

    Services::PersistentProgress::IPersistentProgressService& _progressService;
    Sdk::Analytics::AnalyticsPlatform& _analytics;
    Sdk::Ads::AdMediation& _mediation;
    // Not owned; null until Initialize.
    Data::PlayerProgress* _progress = nullptr;
    Engine::Subscription _revenue;
};

} // namespace CodeBase::Platform
