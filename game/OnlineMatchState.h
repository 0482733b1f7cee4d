#pragma once

#include <memory>

#include "core/CoreFwd.h"
#include "core/IState.h"
#include "game/GameFwd.h"
#include "online/OnlineFwd.h"
#include "platform/PlatformFwd.h"
#include "race/RaceFwd.h"

namespace CodeBase::Infrastructure::States {

// The switch into an online match: the online mode becomes current, the
// campaign race is torn down and the match starts. The online race world is
// made on the first entry, once the gameplay scene exists, and lives on.
class OnlineMatchState : public IStateSimple {
public:
    // `scene` is what the online mode shows its end screens through.
    OnlineMatchState(IGameStateMachine& stateMachine, ICoroutineRunner& runner, Race::IRaceModeService& raceModes,
        Online::INetworkService& network, Platform::IOnlineAnalytics& onlineAnalytics,
        Race::IGameProgressService& gameProgress,
        CodeBase::Services::PersistentProgress::IPersistentProgressService& progress,
        const CodeBase::Services::StaticData::IStaticDataService& staticData, Race::IPlayerStatsService& playerStats,
        Factory::IGameFactory& gameFactory, CodeBase::Services::Sound::ISoundService& sound,
        Race::IRaceResultScene& scene);
    ~OnlineMatchState() override;

    void Enter() override;
    void Exit() override { }

    // Null before the first match.
    Online::OnlineRaceWorld* World() const { return _onlineWorld.get(); }

private:
    IGameStateMachine& _stateMachine;
    Race::IRaceModeService& _raceModes;
    Online::INetworkService& _network;
    Platform::IOnlineAnalytics& _onlineAnalytics;
    Race::IGameProgressService& _gameProgress;
    CodeBase::Services::PersistentProgress::IPersistentProgressService& _progress;
    const CodeBase::Services::StaticData::IStaticDataService& _staticData;
    Race::IPlayerStatsService& _playerStats;
    Factory::IGameFactory& _gameFactory;
    CodeBase::Services::Sound::ISoundService& _sound;
    std::unique_ptr<Online::OnlineQuickMatch> _onlineMode;
    std::unique_ptr<Online::OnlineRaceWorld> _onlineWorld;
};

} // namespace CodeBase::Infrastructure::States
