/*
 * Starts loading the gameplay scene and keeps the text that says what start-up is waiting for; the
 * banner is asked for in the loader's callback, and leaving the state clears the wait.
 */
#include "game/LoadGameplayState.h"

#include "core/NicknameBase.h"
#include "engine/base/Log.h"
#include "core/SceneLoader.h"
#include "game/FlowTrace.h"
#include "platform/IAdService.h"

namespace CodeBase::Infrastructure::States {

LoadGameplayState::LoadGameplayState(SceneLoader& sceneLoader, Platform::IAdService& adService, Engine::Random& random)
    : _sceneLoader(sceneLoader)
    , _adService(adService)
    , _random(random)
{
}

void LoadGameplayState::Enter()
{
    FlowTrace::Entered("LoadGameplayState");
    Data::NicknameBase::Initialize(_random);
    // _awaited is only a view, so it needs text that outlives this call, as a literal does.
    _awaited = "scene \"Gameplay\" to load and enter the game loop";
    _sceneLoader.Load(ScenePath::Gameplay, [this] { _adService.ShowBanner(); });
}

void LoadGameplayState::Fail(std::string reason)
{
    _failure = std::move(reason);
    Engine::Log::Error("Flow", "Start-up cannot go on: " + _failure);
}

void LoadGameplayState::Exit()
{
    _awaited = {};
    _adService.ResetInterstitialCooldown();
}

} // namespace CodeBase::Infrastructure::States
