#include "game/LoadGameplayState.h"

#include "core/NicknameBase.h"
#include "core/SceneLoader.h"
#include "game/FlowTrace.h"
#include "platform/IAdService.h"

namespace CodeBase::Infrastructure::States {

LoadGameplayState::LoadGameplayState(
    IGameStateMachine& stateMachine, SceneLoader& sceneLoader, Platform::IAdService& adService, Engine::Random& random)
    : _stateMachine(stateMachine)
    , _sceneLoader(sceneLoader)
    , _adService(adService)
    , _random(random)
{
}

void LoadGameplayState::Enter()
{
    FlowTrace::Entered("LoadGameplayState");
    Data::NicknameBase::Initialize(_random);
    _awaited = "scene \"Gameplay\" to load and enter the game loop";
    _sceneLoader.Load(ScenePath::Gameplay, [this] { _adService.ShowBanner(); });
}

void LoadGameplayState::Exit()
{
    _awaited = {};
    _adService.ResetInterstitialCooldown();
}

} // namespace CodeBase::Infrastructure::States
