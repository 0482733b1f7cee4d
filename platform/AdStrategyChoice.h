#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "core/AdStrategy.h"
#include "core/AdStrategyCatalog.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "sdk/analytics/AnalyticsFwd.h"

namespace CodeBase::Platform {

// The ad strategy in use: the one remembered in the "ads" record, then, once
// per run, the one remote configuration names under "ad_strategy". An id
// that names no catalogue entry (missing entries are skipped) gives the
// catalogue's Default under the group "legacy". The chosen group is also the
// analytics custom dimension 01.
//
// Construct it on the main thread: that thread is the one Refresh runs on.
// A remote-configuration update announced from any other thread is posted
// back to it (a flag the main thread's routine picks up at the next frame),
// so Refresh never runs elsewhere.
class AdStrategyChoice {
public:
    static constexpr std::string_view RemoteKey = "ad_strategy";

    AdStrategyChoice(const StaticData::AdStrategyCatalog& catalog,
        Services::PersistentProgress::IPersistentProgressService& progressService,
        Sdk::Analytics::AnalyticsPlatform& analytics, Infrastructure::ICoroutineRunner& mainThread);
    ~AdStrategyChoice();

    // At most once per run, once remote configuration is ready: read, log,
    // remember (the "ads" record is saved and flushed) and choose its value,
    // then raise Changed. Main thread only.
    void Refresh();
    // Remote configuration has new values; callable from any thread.
    void OnRemoteConfigsUpdated();

    const StaticData::AdStrategy& Current() const { return *_current; }
    const std::string& Group() const { return _group; }
    Engine::Event<> Changed;

private:
    void Choose(const std::string& id);
    void Select(const StaticData::AdStrategy& strategy, const std::string& group);

    const StaticData::AdStrategyCatalog& _catalog;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    Sdk::Analytics::AnalyticsPlatform& _analytics;
    std::thread::id _mainThread;
    const StaticData::AdStrategy* _current = nullptr;
    std::string _group;
    bool _isRemoteRead = false;
    // Shared with the main-thread routine, which may outlive a destroyed choice.
    std::shared_ptr<std::atomic<bool>> _refreshPosted = std::make_shared<std::atomic<bool>>(false);
    Engine::Subscription _remoteUpdated;
};

} // namespace CodeBase::Platform
