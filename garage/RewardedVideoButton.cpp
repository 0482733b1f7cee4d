/*
 * Takes a button through one video at a time: a click disables it, asks the ad service for the
 * video and passes the reward on once. _waitingForReward blocks clicks in between, until the
 * reward, availability news or Show clears it. That news is heard only between OnEnable and
 * OnDisable.
 */
#include "garage/RewardedVideoButton.h"

#include <memory>

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "platform/IAdService.h"

namespace CodeBase::Garage {

void RewardedVideoButton::ConstructVideo(
    Platform::IAdService& adService, std::string placement, std::function<void()> reward)
{
    FetchComponents();
    _adService = &adService;
    _placement = std::move(placement);
    _reward = std::move(reward);
    // If the component was enabled before it had a service, OnEnable returned without subscribing,
    // so it is run again here.
    if (IsActiveAndEnabled())
        OnEnable();
}

void RewardedVideoButton::OnDestroy()
{
    _availability.Reset();
    UiButton::OnDestroy();
}

void RewardedVideoButton::OnEnable()
{
    if (!_adService)
        return;
    _availability.Reset();
    _availability = _adService->RVAvailabilityChanged.Subscribe([this](bool available) {
        // A video closed without its reward leaves the button waiting; the
        // next availability news frees it.
        _waitingForReward = false;
        SetInteractable(available);
    });
}

void RewardedVideoButton::Show()
{
    GetObject()->SetActive(true);
    _waitingForReward = false;
    SetInteractable(_adService && _adService->IsRewardedVideoReady());
}

void RewardedVideoButton::HideImmediately()
{
    GetObject()->SetActive(false);
}

bool RewardedVideoButton::IsShown() const
{
    return GetObject()->ActiveSelf();
}

void RewardedVideoButton::SetInteractable(bool interactable)
{
    FetchComponents();
    if (interactable)
        ActivateButton();
    else
        DisableButton();
}

bool RewardedVideoButton::IsInteractable() const
{
    Engine::Button* button = ButtonOf();
    return button && button->Interactable();
}

void RewardedVideoButton::OnButtonClick()
{
    if (!_adService || _waitingForReward)
        return;
    // Disabled before the readiness check, so when no video is ready the button stays off until
    // availability news or Show turns it on.
    SetInteractable(false);
    if (_beforeVideo)
        _beforeVideo();
    if (!_adService->IsRewardedVideoReady())
        return;
    _waitingForReward = true;
    // One grant per video, however often its reward is reported.
    auto granted = std::make_shared<bool>(false);
    // The reward may be reported after the button is gone, so the callback holds a handle instead
    // of this. The shared flag lives as long as the callback and its copies.
    Engine::Handle<RewardedVideoButton> self = Engine::MakeHandle(this);
    _adService->ShowRewardedVideo(_placement, [self, granted] {
        if (*granted)
            return;
        *granted = true;
        if (RewardedVideoButton* button = self.Get())
            button->OnReward();
    });
}

void RewardedVideoButton::OnReward()
{
    // Cleared before the reward runs, so a reward that calls back into this button finds the video
    // already finished.
    _waitingForReward = false;
    if (_reward)
        _reward();
}

} // namespace CodeBase::Garage
