#include "online/OnlineRaceWorld.h"

#include "engine/base/Log.h"
#include "platform/IOnlineAnalytics.h"

namespace CodeBase::Online {

OnlineRaceWorld::OnlineRaceWorld(INetworkService& network, Platform::IOnlineAnalytics& analytics,
    Race::IGameProgressService&, Services::PersistentProgress::IPersistentProgressService&,
    const StaticData::OnlineConfig&, Race::IPlayerStatsService&, Infrastructure::States::IGameStateMachine&,
    Infrastructure::ICoroutineRunner&, Infrastructure::Factory::IGameFactory&, Services::Sound::ISoundService&,
    std::function<void()> backToMenu)
    : _network(network)
    , _analytics(analytics)
    , _backToMenu(std::move(backToMenu))
{
}

void OnlineRaceWorld::StartMatch()
{
    _analytics.MatchRequested();
    Engine::Log::Warning("Online", "[Online] The match cannot start: online races are not available yet");
    _analytics.Failed(UnavailableReason);
    if (_backToMenu)
        _backToMenu();
}

} // namespace CodeBase::Online
