#include "game/OnlineMatchState.h"

#include "core/IGameStateMachine.h"
#include "core/IStaticDataService.h"
#include "game/FlowTrace.h"
#include "game/GameLoopState.h"
#include "game/Managers.h"
#include "online/OnlineQuickMatch.h"
#include "online/OnlineRaceWorld.h"
#include "race/IRaceModeService.h"

namespace CodeBase::Infrastructure::States {

OnlineMatchState::OnlineMatchState(IGameStateMachine& stateMachine, ICoroutineRunner& runner,
    Race::IRaceModeService& raceModes, Online::INetworkService& network, Platform::IOnlineAnalytics& onlineAnalytics,
    Race::IGameProgressService& gameProgress,
    CodeBase::Services::PersistentProgress::IPersistentProgressService& progress,
    const CodeBase::Services::StaticData::IStaticDataService& staticData, Race::IPlayerStatsService& playerStats,
    Factory::IGameFactory& gameFactory, CodeBase::Services::Sound::ISoundService& sound, Race::IRaceResultScene& scene)
    : _raceModes(raceModes)
    , _onlineMode(std::make_unique<Online::OnlineQuickMatch>(network, scene))
    , _onlineWorld(std::make_unique<Online::OnlineRaceWorld>(network, onlineAnalytics, gameProgress, progress,
          staticData.OnlineConfig(), playerStats, stateMachine, runner, gameFactory, sound,
          [&stateMachine] { stateMachine.Enter<GameLoopState>(); }))
{
}

OnlineMatchState::~OnlineMatchState() = default;

void OnlineMatchState::Enter()
{
    FlowTrace::Entered("OnlineMatchState");
    _raceModes.Select(*_onlineMode);
    if (WorldManager* world = Managers::World())
        world->Teardown();
    _onlineWorld->StartMatch();
}

} // namespace CodeBase::Infrastructure::States
