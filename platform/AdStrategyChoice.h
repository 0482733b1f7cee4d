#pragma once

#include <string>
#include <string_view>

#include "core/AdStrategy.h"
#include "core/AdStrategyCatalog.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "sdk/analytics/AnalyticsFwd.h"

namespace CodeBase::Platform {

// The ad strategy in use: the one remembered in the "ads" record, then, once
// per run, the one remote configuration names under "ad_strategy". The
// chosen group is also the analytics custom dimension 01.
class AdStrategyChoice {
public:
    static constexpr std::string_view RemoteKey = "ad_strategy";

    // Chooses the remembered strategy and follows remote-configuration
    // updates (delivered on the main thread by the analytics platform).
    AdStrategyChoice(const StaticData::AdStrategyCatalog& catalog,
        Services::PersistentProgress::IPersistentProgressService& progressService,
        Sdk::Analytics::AnalyticsPlatform& analytics);

    // At most once per run, once remote configuration is ready: read, log,
    // remember (saved) and choose its value, then raise Changed.
    void Refresh();

    const StaticData::AdStrategy& Current() const { return *_current; }
    const std::string& Group() const { return _group; }
    Engine::Event<> Changed;

private:
    void Choose(const std::string& id);

    const StaticData::AdStrategyCatalog& _catalog;
    Services::PersistentProgress::IPersistentProgressService& _progressService;
    Sdk::Analytics::AnalyticsPlatform& _analytics;
    const StaticData::AdStrategy* _current = nullptr;
    std::string _group;
    bool _isRemoteRead = false;
    Engine::Subscription _remoteUpdated;
};

} // namespace CodeBase::Platform
