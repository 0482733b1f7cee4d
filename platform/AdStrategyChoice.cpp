#include "platform/AdStrategyChoice.h"

#include "core/IPersistentProgressService.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "sdk/analytics/AnalyticsPlatform.h"

namespace CodeBase::Platform {

AdStrategyChoice::AdStrategyChoice(const StaticData::AdStrategyCatalog& catalog,
    Services::PersistentProgress::IPersistentProgressService& progressService,
    Sdk::Analytics::AnalyticsPlatform& analytics)
    : _catalog(catalog)
    , _progressService(progressService)
    , _analytics(analytics)
{
    Choose(_progressService.AdProgress().StrategyId);
    _remoteUpdated = _analytics.RemoteConfiguration().Updated.Subscribe([this] { Refresh(); });
}

void AdStrategyChoice::Refresh()
{
    if (_isRemoteRead || !_analytics.RemoteConfiguration().IsReady())
        return;
    _isRemoteRead = true;
    const std::string id = _analytics.RemoteConfiguration().GetValue(RemoteKey, "");
    Engine::Log::Info("Ads", Engine::Format("Remote {0}: '{1}'", RemoteKey, id));
    _progressService.AdProgress().RememberStrategy(id);
    _progressService.SaveAdProgress();
    Choose(id);
    Changed.Invoke();
}

void AdStrategyChoice::Choose(const std::string& id)
{
    if (const StaticData::AdStrategy* found = _catalog.StrategyFor(id)) {
        _current = found;
        _group = found->Id;
    } else {
        _current = &_catalog.Default;
        _group = std::string(StaticData::AdStrategyCatalog::LegacyGroup);
    }
    _analytics.SetCustomDimension01(_group);
    Engine::Log::Info("Ads", Engine::Format("Strategy: {0}, group: {1}", _current->Id, _group));
}

} // namespace CodeBase::Platform
