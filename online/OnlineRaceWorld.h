#pragma once

#include <functional>

#include "cars/IRaceWorld.h"
#include "core/CoreFwd.h"
#include "core/OnlineConfig.h"
#include "online/OnlineFwd.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"

namespace CodeBase::Infrastructure::Factory {
class IGameFactory;
}

namespace CodeBase::Online {

// The online match flow and the race world of online cars. Matches over the
// rooms service come with the online races: until then a match cannot
// start, which is logged ("[Online] ...") and reported as an online error,
// and the player is taken back to the menu.
class OnlineRaceWorld final : public Race::IRaceWorld {
public:
    static constexpr const char* UnavailableReason = "start:unavailable";

    // `backToMenu` enters the game loop (the loop state lives above this
    // layer, so the composition root says how).
    OnlineRaceWorld(INetworkService& network, Platform::IOnlineAnalytics& analytics,
        Race::IGameProgressService& gameProgress, Services::PersistentProgress::IPersistentProgressService& progress,
        const StaticData::OnlineConfig& config, Race::IPlayerStatsService& playerStats,
        Infrastructure::States::IGameStateMachine& stateMachine, Infrastructure::ICoroutineRunner& runner,
        Infrastructure::Factory::IGameFactory& gameFactory, Services::Sound::ISoundService& sound,
        std::function<void()> backToMenu);

    // Starts the match and returns at once.
    void StartMatch();

    bool IsMultiplayerRace() const override { return true; }
    bool IsOnlineMultiplayer() const override { return true; }
    void OnFinish(int) override { }
    void OnLose(int) override { }

private:
    INetworkService& _network;
    Platform::IOnlineAnalytics& _analytics;
    std::function<void()> _backToMenu;
};

} // namespace CodeBase::Online
