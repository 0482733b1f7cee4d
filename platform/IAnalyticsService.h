#pragma once

#include <functional>

#include "core/IService.h"

namespace CodeBase::Platform {

// Progression events of campaign races, labelled "City" (SkyCity) or "Port"
// with the level reached in the current location.
class IAnalyticsService : public Infrastructure::Services::IService {
public:
    // Takes the player record and starts the analytics back end.
    virtual void Initialize() = 0;
    // Lets the analytics back end hear the ad-mediation service's revenue.
    virtual void SubscribeAdRevenue() = 0;
    virtual void LevelStarted() = 0;
    // The Complete event, then callback at once (when given), also when
    // analytics is switched off by the privacy settings.
    virtual void NotifyLevelCompleted(std::function<void()> callback) = 0;
    virtual void NotifyLevelFailed(std::function<void()> callback) = 0;
};

} // namespace CodeBase::Platform
