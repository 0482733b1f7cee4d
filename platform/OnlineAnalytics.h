/*
 * Declares the reporter for online matches together with the event names it sends. It keeps only a
 * reference to the analytics service, which must therefore outlive it.
 */
#pragma once

#include <string_view>

#include "platform/IOnlineAnalytics.h"
#include "sdk/analytics/AnalyticsFwd.h"

namespace CodeBase::Platform {

class OnlineAnalytics final : public IOnlineAnalytics {
public:
    static constexpr std::string_view MatchRequestedEvent = "online:match:start";
    static constexpr std::string_view MatchJoinedEvent = "online:match:joined";
    static constexpr std::string_view RaceStartedEvent = "online:race:start";
    // Sent by RaceStarted right after the start event, which carries the human count.
    static constexpr std::string_view RaceBotsEvent = "online:race:bots";
    static constexpr std::string_view RaceFinishedEvent = "online:race:finish";
    // Carries no value, unlike the finish event with its place.
    static constexpr std::string_view RaceLostEvent = "online:race:eliminated";
    // Ends in a colon because the reason is appended to it directly.
    static constexpr std::string_view ErrorEventPrefix = "online:error:";

    explicit OnlineAnalytics(Sdk::Analytics::AnalyticsPlatform& analytics);

    void MatchRequested() override;
    void MatchJoined(float searchSeconds) override;
    void RaceStarted(int humans, int bots) override;
    void RaceFinished(int place) override;
    void RaceLost() override;
    void Failed(std::string_view reason) override;

private:
    Sdk::Analytics::AnalyticsPlatform& _analytics;
};

} // namespace CodeBase::Platform
