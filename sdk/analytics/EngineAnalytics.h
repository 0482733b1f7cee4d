#pragma once

#include <string>
#include <vector>

#include "engine/base/RecentLines.h"

namespace Sdk::Analytics {

// A stand-in for the usage statistics a game engine collects by itself,
// apart from the game's analytics. The game holds them back at start-up and
// lets them start once the player's consent has been applied, always limited:
//
//     engine.DisableInitializationOnStartup();  // when the app loads
//     ... consent flow ...
//     engine.SetPerformanceReporting(false);
//     engine.LimitUserTracking(true);
//     engine.SetDeviceStatistics(false);
//     engine.ResumeInitialization();
//
// Nothing is collected: the stand-in keeps the switches and records the
// calls. Main thread only.
class EngineAnalytics {
public:
    // Holds initialisation back until ResumeInitialization.
    void DisableInitializationOnStartup();
    bool IsInitializationPaused() const { return _paused; }
    // Initialises now (once), paused or not.
    void ResumeInitialization();
    bool IsInitialized() const { return _initialized; }

    void SetPerformanceReporting(bool enabled);
    bool IsPerformanceReportingEnabled() const { return _performanceReporting; }
    void LimitUserTracking(bool limited);
    bool IsUserTrackingLimited() const { return _userTrackingLimited; }
    void SetDeviceStatistics(bool enabled);
    bool IsDeviceStatisticsEnabled() const { return _deviceStatistics; }

    // The latest operations (RecentLines), oldest first:
    // "DisableInitializationOnStartup", "ResumeInitialization",
    // "SetPerformanceReporting(false)", "LimitUserTracking(true)",
    // "SetDeviceStatistics(false)".
    const std::vector<std::string>& Calls() const { return _calls.Lines(); }

private:
    bool _paused = false;
    bool _initialized = false;
    bool _performanceReporting = true;
    bool _userTrackingLimited = false;
    bool _deviceStatistics = true;
    Engine::RecentLines _calls;
};

} // namespace Sdk::Analytics
