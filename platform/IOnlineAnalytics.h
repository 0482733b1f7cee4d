#pragma once

#include <string_view>

#include "core/IService.h"

namespace CodeBase::Platform {

// The design events of online matches, each beginning "online:".
class IOnlineAnalytics : public Infrastructure::Services::IService {
public:
    virtual void MatchRequested() = 0;
    virtual void MatchJoined(float searchSeconds) = 0;
    virtual void RaceStarted(int humans, int bots) = 0;
    virtual void RaceFinished(int place) = 0;
    virtual void RaceLost() = 0;
    virtual void Failed(std::string_view reason) = 0;
};

} // namespace CodeBase::Platform
