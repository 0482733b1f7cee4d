/*
 * Keeps the switches and start state of the engine's own statistics as plain flags; every
 * operation is first recorded in _calls and then changes its flag.
 */
#include "sdk/analytics/EngineAnalytics.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace Sdk::Analytics {

void EngineAnalytics::DisableInitializationOnStartup()
{
    _calls.Add("DisableInitializationOnStartup");
    _paused = true;
    Engine::Log::Info("EngineAnalytics", "initialisation paused until consent is applied");
}

void EngineAnalytics::ResumeInitialization()
{
    _calls.Add("ResumeInitialization");
    _paused = false;
    // A repeated resume is still recorded and still lifts a pause, but the start and its log line
    // happen once.
    if (_initialized)
        return;
    _initialized = true;
    // Logs the switches as they stand at this moment, so they need to be set before the first
    // resume to appear here.
    Engine::Log::Info("EngineAnalytics",
        Engine::Format("initialised (performance reporting {}, user tracking limited {}, device statistics {})",
            _performanceReporting, _userTrackingLimited, _deviceStatistics));
}

void EngineAnalytics::SetPerformanceReporting(bool enabled)
{
    _calls.Add(Engine::Format("SetPerformanceReporting({})", enabled));
    _performanceReporting = enabled;
}

void EngineAnalytics::LimitUserTracking(bool limited)
{
    _calls.Add(Engine::Format("LimitUserTracking({})", limited));
    _userTrackingLimited = limited;
}

void EngineAnalytics::SetDeviceStatistics(bool enabled)
{
    _calls.Add(Engine::Format("SetDeviceStatistics({})", enabled));
    _deviceStatistics = enabled;
}

} // namespace Sdk::Analytics
