/*
 * Reports level starts, completions and failures, and ad revenue, to the analytics platform. The
 * level methods all go through TrackProgress, which labels the event from the player record that
 * Initialize looked up. Ad revenue takes its own path, straight from the mediation's event to the
 * platform, once SubscribeAdRevenue has been called.
 */
#include "platform/AnalyticsService.h"

#include "core/IPersistentProgressService.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/analytics/AnalyticsPlatform.h"

namespace CodeBase::Platform {

AnalyticsService::AnalyticsService(Services::PersistentProgress::IPersistentProgressService& progressService,
    Sdk::Analytics::AnalyticsPlatform& analytics, Sdk::Ads::AdMediation& mediation)
    : _progressService(progressService)
    , _analytics(analytics)
    , _mediation(mediation)
{
}

void AnalyticsService::Initialize()
{
    // Keeps the record's address, not a copy, so TrackProgress reads the location as it stands
    // when the event is sent.
    _progress = &_progressService.Progress();
    _analytics.Initialize();
}

void AnalyticsService::SubscribeAdRevenue()
{
    _revenue = _mediation.AdRevenuePaid.Subscribe([this](const Sdk::Ads::AdInfo& ad) {
        _analytics.AddImpressionEvent(ad.networkName, ad.adUnitId, ad.placement, ad.revenue);
    });
}

void AnalyticsService::LevelStarted()
{
    TrackProgress(Sdk::Analytics::ProgressionStatus::Start);
}

void AnalyticsService::NotifyLevelCompleted(std::function<void()> callback)
{
    TrackProgress(Sdk::Analytics::ProgressionStatus::Complete);
    // Runs even if TrackProgress sent nothing, so the caller's flow goes on.
    if (callback)
        callback();
}

void AnalyticsService::NotifyLevelFailed(std::function<void()> callback)
{
    TrackProgress(Sdk::Analytics::ProgressionStatus::Fail);
    if (callback)
        callback();
}

void AnalyticsService::TrackProgress(Sdk::Analytics::ProgressionStatus status)
{
    // Before Initialize there is no record to label the event with; such an
    // event would be dropped by the platform anyway.
    if (!_progress)
        return;
    const Data::LocationProgress& location = _progress->Location;
    // Every location but SkyCity counts as "Port".
    const char* label = location.Current == Data::LocationType::SkyCity ? "City" : "Port";
    _analytics.AddProgressionEvent(status, label, {}, {}, location.Level());
}

} // namespace CodeBase::Platform
