/*
 * Passes the car's race events on to score, HUD, haptics, camera and messages. Each service is
 * tested before use, so a missing one silences its own part and leaves the others working. The
 * hooks act at once, except that OnLanded also starts a coroutine on the car, which decides later
 * whether to show a message.
 */
#include "cars/PlayerCarPresenter.h"

#include "cars/CarController.h"
#include "cars/ICarCameraDirector.h"
#include "cars/ICarMessages.h"
#include "cars/IRaceHud.h"
#include "cars/IRaceScore.h"
#include "core/GameTextKeys.h"
#include "core/HapticWrapper.h"
#include "core/ILocalizationService.h"

namespace CodeBase::Cars::Core {

using Services::Haptics::HapticWrapper;

// The services are copied, while keepAlive is only held and never read; it must own whatever the
// copied services point into if nothing else does.
PlayerCarPresenter::PlayerCarPresenter(
    CarController& car, const PlayerCarServices& services, std::shared_ptr<const void> keepAlive)
    : _car(&car)
    , _services(services)
    , _keepAlive(std::move(keepAlive))
{
}

void PlayerCarPresenter::OnDriftScored(float driftValue, float feverValue)
{
    if (_services.Score)
        _services.Score->OnDriftScore(driftValue, feverValue);
}

void PlayerCarPresenter::OnFeverStarted()
{
    if (_services.Haptic)
        _services.Haptic->TriggerSuccess();
    // The score is told first because its answer is what the HUD shows. It is told even without a
    // HUD, and without a score the HUD gets a multiplier of 1.
    const int multiplier = _services.Score ? _services.Score->OnSpeedBoostPerfect() : 1;
    if (_services.Hud)
        _services.Hud->StartFever(multiplier);
}

void PlayerCarPresenter::OnFeverStopped()
{
    if (_services.Hud)
        _services.Hud->StopFever();
}

void PlayerCarPresenter::OnFeverProgress(float percent)
{
    if (_services.Hud)
        _services.Hud->ShowFeverProgress(percent);
}

void PlayerCarPresenter::OnTrackProgress(float percent)
{
    if (_services.Hud)
        _services.Hud->SetRaceProgress(percent);
}

void PlayerCarPresenter::OnLanded(float airTime, float heightDrop)
{
    // Both limits are strict: 1.2 s with a 15 m drop gives nothing, 1.2 s with 16 m passes.
    // Written as a negated test, it also rejects NaN, for which every comparison is false.
    if (!(airTime > GoodLandingMinAirTime && heightDrop > GoodLandingMinHeightDrop))
        return;
    if (_services.Haptic)
        _services.Haptic->TriggerMediumImpact();
    _car->StartCoroutine(GoodLandingCheck(_car, _services));
}

// Static, with the services taken by value: the coroutine keeps its own copy across the wait and
// does not touch the presenter.
Engine::Routine PlayerCarPresenter::GoodLandingCheck(CarController* car, PlayerCarServices services)
{
    // The ground is tested once, after the wait, so a car that bounces but is down again within
    // the 0.5 s still gets the message.
    co_await Engine::WaitForSeconds(GoodLandingCheckDelay);
    // A landing that bounced the car back into the air is no good landing.
    if (!car->IsGrounded() || !services.Messages)
        co_return;
    ICarMessages::ScreenMessage message;
    // Without a localization service the key itself is shown as the text.
    message.Text = services.Localization ? services.Localization->Translate(Services::Localization::GameTextKeys::RaceGoodLanding)
                                         : std::string(Services::Localization::GameTextKeys::RaceGoodLanding);
    services.Messages->ShowScreenMessage(message);
}

void PlayerCarPresenter::OnFinishSuccess()
{
    if (_services.Haptic)
        _services.Haptic->TriggerSuccess();
}

void PlayerCarPresenter::OnFellInRace()
{
    if (_services.Haptic)
        _services.Haptic->TriggerFailure();
    // Starts the blend whether or not there was a haptic service to pulse.
    if (_services.Camera)
        _services.Camera->BlendToFallCamera(FallCameraBlendSeconds);
}

void PlayerCarPresenter::OnPortObstacleHit()
{
    if (_services.Haptic)
        _services.Haptic->TriggerMediumImpact();
}

void PlayerCarPresenter::OnHardBlockHit()
{
    if (_services.Haptic)
        _services.Haptic->TriggerHeavyImpact();
}

// The pulse does not depend on the height or air time of the landing, unlike the one in OnLanded.
void PlayerCarPresenter::OnFinishPlatformLanded()
{
    if (_services.Haptic)
        _services.Haptic->TriggerMediumImpact();
    if (_services.Camera)
        _services.Camera->BlendToFinishLandingCamera();
}

void PlayerCarPresenter::OnImpact()
{
    if (_services.Haptic)
        _services.Haptic->TriggerMediumImpact();
}

void PlayerCarPresenter::OnEliminatedTarget()
{
    if (_services.Haptic)
        _services.Haptic->TriggerSuccess();
}

} // namespace CodeBase::Cars::Core
