/*
 * Enters an online match: selects the online race mode, tears the campaign race down, builds the
 * online race world if there is none yet and starts the match in it. That world reaches managers,
 * screens, input and sound through a set of callbacks put together here. The online mode is made
 * earlier, in the constructor, and finds the world through the state itself. If the world cannot
 * be built for want of a gameplay scene, the entry is logged, reported to analytics and sent to
 * GameLoopState.
 */
#include "game/OnlineMatchState.h"

#include "core/AllServices.h"
#include "core/GameMusic.h"
#include "core/GameSoundFx.h"
#include "core/IGameStateMachine.h"
#include "core/ISoundService.h"
#include "core/IStaticDataService.h"
#include "core/WorldServices.h"
#include "engine/base/Log.h"
#include "game/FlowTrace.h"
#include "game/GameLoopState.h"
#include "game/GameOverState.h"
#include "game/GamePlatform.h"
#include "game/IGameFactory.h"
#include "game/Managers.h"
#include "online/OnlineLobbyScreen.h"
#include "online/OnlineLobbyState.h"
#include "online/OnlineQuickMatch.h"
#include "platform/IOnlineAnalytics.h"
#include "online/OnlineRaceWorld.h"
#include "race/IRaceModeService.h"
#include "cars/IScoreProcessor.h"
#include "ui/PlayerInputManager.h"
#include "ui/InGameUI.h"
#include "ui/UIManager.h"

namespace CodeBase::Infrastructure::States {

OnlineMatchState::OnlineMatchState(IGameStateMachine& stateMachine, ICoroutineRunner&,
    Race::IRaceModeService& raceModes, Online::INetworkService& network, Platform::IOnlineAnalytics& onlineAnalytics,
    Race::IGameProgressService& gameProgress,
    CodeBase::Services::PersistentProgress::IPersistentProgressService& progress,
    const CodeBase::Services::StaticData::IStaticDataService& staticData, Race::IPlayerStatsService& playerStats,
    Factory::IGameFactory& gameFactory, CodeBase::Services::Sound::ISoundService& sound, Race::IRaceResultScene& scene)
    : _stateMachine(stateMachine)
    , _raceModes(raceModes)
    , _network(network)
    , _onlineAnalytics(onlineAnalytics)
    , _gameProgress(gameProgress)
    , _progress(progress)
    , _staticData(staticData)
    , _playerStats(playerStats)
    , _gameFactory(gameFactory)
    , _sound(sound)
    // Leaving the online mode leaves the session and clears the match away.
    , _onlineMode(std::make_unique<Online::OnlineQuickMatch>(network, scene, [this] {
        // The mode is made before any match, so there may be no world to end yet.
        if (_onlineWorld)
            _onlineWorld->EndMatch();
    }))
{
}

// Defined here, where the types held by the unique_ptr members are complete; the header only has
// forward declarations of them.
OnlineMatchState::~OnlineMatchState() = default;

namespace {

// Managers are looked up inside the callbacks, so the returned scene holds no manager pointer of
// its own. The machine, the factory and the sound service are captured by reference and must
// outlive it.
Online::OnlineRaceScene SceneOfManagers(IGameStateMachine& machine, Factory::IGameFactory& gameFactory,
    CodeBase::Services::Sound::ISoundService& sound)
{
    Online::OnlineRaceScene scene;
    scene.world = [] { return Managers::World(); };
    scene.score = [] { return Managers::Score(); };
    scene.camera = [] { return Managers::Cam(); };
    // Gives a view only while the lobby is the state being shown; with no UI manager, no lobby
    // state or another screen up, the caller gets null.
    scene.lobby = []() -> Online::IOnlineLobbyView* {
        UIManager* ui = Managers::UI();
        auto* lobby = ui ? ui->Screen<Online::OnlineLobbyState>() : nullptr;
        return lobby && ui->IsShown<Online::OnlineLobbyState>() ? lobby->Screen() : nullptr;
    };
    scene.enterGameOver = [&machine](bool won) { machine.Enter<GameOverState, bool>(won); };
    scene.backToMenu = [&machine] { machine.Enter<GameLoopState>(); };
    scene.enterRaceHud = [] {
        if (UIManager* ui = Managers::UI())
            ui->Enter<UI::InGameUI>();
        if (PlayerInputManager* input = Managers::Input())
            input->Activate();
    };
    scene.updateRaceTimer = [](int count) {
        // Covers both a missing UI manager and one without an in-game HUD; the call is then
        // dropped.
        if (UI::InGameUI* hud = Managers::UI() ? Managers::UI()->InGameUi() : nullptr)
            hud->UpdateRaceTimer(count);
    };
    scene.showRaceCountdown = [](int seconds) {
        if (UI::InGameUI* hud = Managers::UI() ? Managers::UI()->InGameUi() : nullptr)
            hud->ShowRaceCountdown(seconds);
    };
    scene.hideRaceHud = [] {
        if (UI::InGameUI* hud = Managers::UI() ? Managers::UI()->InGameUi() : nullptr)
            hud->Hide();
    };
    scene.stopInput = [] {
        if (PlayerInputManager* input = Managers::Input())
            input->Deactivate();
    };
    // Pairs with raceSoundEnd: the effects faded out at the end of one race are brought back at
    // the start of the next.
    scene.raceSoundStart = [&sound] {
        sound.SoundFx().Normalize();
        sound.Music().PlayRace();
    };
    scene.raceSoundEnd = [&sound] {
        sound.SoundFx().FadeOut();
        sound.Music().PlayMenu();
    };
    scene.randomLook = [&gameFactory] { return gameFactory.RandomCarData(); };
    return scene;
}

} // namespace

void OnlineMatchState::Enter()
{
    FlowTrace::Entered("OnlineMatchState");
    _raceModes.Select(*_onlineMode);
    WorldManager* world = Managers::World();
    if (world)
        world->Teardown();
    if (!_onlineWorld) {
        GamePlatform* platform = world ? GamePlatform::Find(world->GetWorld()) : nullptr;
        auto* services = world ? CodeBase::Infrastructure::Services::WorldServices::Of(world->GetWorld()) : nullptr;
        // Without a world manager both pointers are null, so this one test covers a missing
        // manager, platform or service container. The return keeps StartMatch below from running
        // on a null race world.
        if (!platform || !services) {
            Engine::Log::Error("Online", "[Online] The match cannot start: no gameplay scene");
            _onlineAnalytics.Failed("start:no_scene");
            _stateMachine.Enter<GameLoopState>();
            return;
        }
        // The world manager needs no check of its own here, since `services` can only be set when
        // it exists. Later entries skip this block and reuse the same race world.
        _onlineWorld = std::make_unique<Online::OnlineRaceWorld>(_network, _onlineAnalytics, _gameProgress, _progress,
            _staticData.OnlineConfig(), _playerStats, _staticData, *services->Single<Race::IScoreProcessor>(),
            world->GetWorld(), platform->Random(), SceneOfManagers(_stateMachine, _gameFactory, _sound));
    }
    _onlineWorld->StartMatch();
}

} // namespace CodeBase::Infrastructure::States
