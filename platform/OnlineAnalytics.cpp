/*
 * Turns the steps of an online match into design events sent straight to the analytics service,
 * with no state between calls. Search time, player counts and place travel as the event's value,
 * while a failure reason becomes part of its name.
 */
#include "platform/OnlineAnalytics.h"

#include <string>

#include "sdk/analytics/AnalyticsPlatform.h"

namespace CodeBase::Platform {

OnlineAnalytics::OnlineAnalytics(Sdk::Analytics::AnalyticsPlatform& analytics)
    : _analytics(analytics)
{
}

void OnlineAnalytics::MatchRequested()
{
    _analytics.AddDesignEvent(MatchRequestedEvent);
}
void OnlineAnalytics::MatchJoined(float searchSeconds)
{
    _analytics.AddDesignEvent(MatchJoinedEvent, searchSeconds);
}

void OnlineAnalytics::RaceStarted(int humans, int bots)
{
    _analytics.AddDesignEvent(RaceStartedEvent, humans);
    _analytics.AddDesignEvent(RaceBotsEvent, bots);
}

void OnlineAnalytics::RaceFinished(int place)
{
    _analytics.AddDesignEvent(RaceFinishedEvent, place);
}
void OnlineAnalytics::RaceLost()
{
    _analytics.AddDesignEvent(RaceLostEvent);
}

void OnlineAnalytics::Failed(std::string_view reason)
{
    // A reason of "timeout" is sent as "online:error:timeout".
    _analytics.AddDesignEvent(std::string(ErrorEventPrefix) + std::string(reason));
}

} // namespace CodeBase::Platform
