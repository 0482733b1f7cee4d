/*
 * Ties a button to the readiness of a rewarded video and unlocks the port when the video's
 * callback runs. Changes in readiness are heard only while the object is enabled, so Show asks the
 * service for the present state itself.
 */
#include "ui/LocationClaimButton.h"

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "platform/IAdService.h"
#include "track/IGameLocationService.h"

namespace CodeBase::UI {

void LocationClaimButton::Construct(
    Platform::IAdService& adService, Logic::Track::IGameLocationService& gameLocationService)
{
    FetchComponents();
    _adService = &adService;
    _gameLocation = &gameLocationService;
    // An object that was active before this call had no service to subscribe to when it was
    // enabled. OnEnable drops the old subscription first, so running it again leaves just one.
    if (GetObject()->ActiveInHierarchy())
        OnEnable();
}

void LocationClaimButton::OnEnable()
{
    _availability.Reset();
    if (_adService)
        _availability
            = _adService->RVAvailabilityChanged.Subscribe([this](bool available) { SetInteractable(available); });
}

void LocationClaimButton::OnDisable()
{
    _availability.Reset();
}

void LocationClaimButton::OnDestroy()
{
    _availability.Reset();
    _hideTween.Kill();
    UiButton::OnDestroy();
}

void LocationClaimButton::Show()
{
    // A shrink still running would carry on and hide the button again. The scale is restored
    // because a finished HideSmooth leaves it at 0.
    _hideTween.Kill();
    GetTransform().SetLocalScale(Engine::Vector3::One());
    GetObject()->SetActive(true);
    SetInteractable(_adService && _adService->IsRewardedVideoReady());
}

void LocationClaimButton::HideImmediately()
{
    _hideTween.Kill();
    GetObject()->SetActive(false);
}

void LocationClaimButton::HideSmooth()
{
    if (!GetObject()->ActiveInHierarchy())
        return;
    _hideTween.Kill();
    SetInteractable(false);
    _hideTween = Engine::TweenManager::For(GetWorld())
                     .Scale(GetTransform(), 0.0f, HideDuration)
                     .SetEase(Engine::Ease::InBack)
                     .OnComplete([this] { OnHideAnimationComplete(); });
}

void LocationClaimButton::OnButtonClick()
{
    // Guards direct calls as well: a locked button asks for no video.
    if (!_adService || !IsInteractable())
        return;
    SetInteractable(false);
    // The callback captures the service and not this button, so it stays usable if the button is
    // destroyed while the video plays. It relies on the service living longer.
    Logic::Track::IGameLocationService* location = _gameLocation;
    _adService->ShowRewardedVideo(RVPlacement, [location] {
        if (location)
            location->UnlockPortLocation();
    });
}

bool LocationClaimButton::IsInteractable() const
{
    const Engine::Button* button = ButtonOf();
    return button && button->Interactable();
}

void LocationClaimButton::SetInteractable(bool interactable)
{
    if (interactable)
        ActivateButton();
    else
        DisableButton();
}

} // namespace CodeBase::UI
