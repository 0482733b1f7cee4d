#include "platform/AdStrategyChoice.h"

#include "core/ICoroutineRunner.h"
#include "core/IPersistentProgressService.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "sdk/analytics/AnalyticsPlatform.h"

namespace CodeBase::Platform {

namespace {
// Picks up posted refreshes on the main thread, once a frame, until the
// remote value has been read or the choice is gone.
Engine::Routine PostedRefreshes(std::weak_ptr<std::atomic<bool>> posted, AdStrategyChoice* choice, const bool* done)
{
    while (true) {
        co_await Engine::WaitForFrame();
        const std::shared_ptr<std::atomic<bool>> flag = posted.lock();
        if (!flag || *done)
            co_return;
        if (flag->exchange(false))
            choice->Refresh();
    }
}
} // namespace

AdStrategyChoice::AdStrategyChoice(const StaticData::AdStrategyCatalog& catalog,
    Services::PersistentProgress::IPersistentProgressService& progressService,
    Sdk::Analytics::AnalyticsPlatform& analytics, Infrastructure::ICoroutineRunner& mainThread)
    : _catalog(catalog)
    , _progressService(progressService)
    , _analytics(analytics)
    , _mainThread(std::this_thread::get_id())
{
    Choose(_progressService.AdProgress().StrategyId);
    _remoteUpdated = _analytics.RemoteConfiguration().Updated.Subscribe([this] { OnRemoteConfigsUpdated(); });
    mainThread.StartCoroutine(PostedRefreshes(_refreshPosted, this, &_isRemoteRead));
}

AdStrategyChoice::~AdStrategyChoice() = default;

void AdStrategyChoice::OnRemoteConfigsUpdated()
{
    _refreshPosted->store(true);
}

void AdStrategyChoice::Refresh()
{
    if (std::this_thread::get_id() != _mainThread) {
        // Never touch the record or the analytics service off the main thread.
        OnRemoteConfigsUpdated();
        return;
    }
    if (_isRemoteRead || !_analytics.RemoteConfiguration().IsReady())
        return;
    _isRemoteRead = true;
    const std::string id = _analytics.RemoteConfiguration().GetValue(RemoteKey, "");
    Engine::Log::Info("Ads", Engine::Format("Remote {0}: '{1}'", RemoteKey, id));
    // Stored before it is resolved: the next start begins with the last
    // remote value, also one that names no strategy.
    _progressService.AdProgress().RememberStrategy(id);
    _progressService.SaveAdProgress();
    Choose(id);
    Changed.Invoke();
}

void AdStrategyChoice::Choose(const std::string& id)
{
    if (const StaticData::AdStrategy* found = _catalog.StrategyFor(id))
        Select(*found, found->Id);
    else
        Select(_catalog.Default, std::string(StaticData::AdStrategyCatalog::LegacyGroup));
}

void AdStrategyChoice::Select(const StaticData::AdStrategy& strategy, const std::string& group)
{
    _current = &strategy;
    _group = group;
    _analytics.SetCustomDimension01(_group);
    Engine::Log::Info("Ads", Engine::Format("Strategy: {0}, group: {1}", strategy.Id, _group));
}

} // namespace CodeBase::Platform
