#pragma once

#include <memory>

#include "core/IState.h"

namespace CodeBase::Infrastructure::Factory {
class IGameFactory;
}
namespace CodeBase::Online {
class INetworkService;
class OnlineQuickMatch;
class OnlineRaceWorld;
} // namespace CodeBase::Online
namespace CodeBase::Platform {
class IOnlineAnalytics;
}
namespace CodeBase::Race {
class IGameProgressService;
class IPlayerStatsService;
class IRaceModeService;
class IRaceResultScene;
} // namespace CodeBase::Race
namespace CodeBase::Services::PersistentProgress {
class IPersistentProgressService;
}
namespace CodeBase::Services::Sound {
class ISoundService;
}
namespace CodeBase::Services::StaticData {
class IStaticDataService;
}

namespace CodeBase::Infrastructure {
class ICoroutineRunner;
}

namespace CodeBase::Infrastructure::States {

class IGameStateMachine;

// The switch into an online match: the online mode becomes current, the
// campaign race is torn down and the match starts.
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

private:
    Race::IRaceModeService& _raceModes;
    std::unique_ptr<Online::OnlineQuickMatch> _onlineMode;
    std::unique_ptr<Online::OnlineRaceWorld> _onlineWorld;
};

} // namespace CodeBase::Infrastructure::States
