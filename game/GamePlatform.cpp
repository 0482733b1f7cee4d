/*
 * Ties the vendor services to one world. Install hands the world an owned platform built from the
 * run's facilities and settings, Find gets it back from the world, and the world's update then
 * passes each frame's time on to the services.
 */
#include "game/GamePlatform.h"

#include "engine/scene/World.h"

namespace CodeBase::Infrastructure {

GamePlatform& GamePlatform::Install(Engine::World& world, Facilities facilities, PlatformSdkSettings sdk)
{
    return world.AddSubsystem(std::make_unique<GamePlatform>(world, facilities, std::move(sdk)));
}

GamePlatform* GamePlatform::Find(const Engine::World& world)
{
    return world.GetSubsystem<GamePlatform>();
}

// The consent answer feeds two members: unset, the scripted dialogs fall back to No but are marked
// as not in use; set, they carry that answer and are in use.
GamePlatform::GamePlatform(Engine::World& world, Facilities facilities, PlatformSdkSettings sdk)
    : _world(world)
    , _facilities(facilities)
    , _consent(facilities.preferences, std::move(sdk.consent))
    , _ads(std::move(sdk.ads))
    , _analytics(std::move(sdk.analytics))
    , _cloud(facilities.preferences, std::move(sdk.account))
    , _gameServices(facilities.preferences, std::move(sdk.gameServices))
    , _review(std::move(sdk.review))
    , _consentDialogs(sdk.consentDialogAnswer.value_or(Platform::ConsentState::No))
    , _scriptsConsent(sdk.consentDialogAnswer.has_value())
    , _roomsServer(std::move(sdk.roomsServer))
{
    // The engine's own analytics wait for the player's consent.
    _engineAnalytics.DisableInitializationOnStartup();
}

void GamePlatform::OnUpdate()
{
    // Unscaled, so the faster gameplay clock does not hurry the services' answers.
    const double dt = _world.GetTime().unscaledDeltaTime;
    _consent.Update(dt);
    _ads.Update(dt);
    _analytics.Update(dt);
    _cloud.Update(dt);
    _gameServices.Update(dt);
    _review.Update(dt);
}

} // namespace CodeBase::Infrastructure
