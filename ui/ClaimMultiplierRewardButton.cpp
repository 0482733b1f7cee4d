/*
 * Turns a finished rewarded video into a multiplied payment of the race's reward. The ad service's
 * availability events set the live or grey state through ChangeState, a press starts the video,
 * and the payment is made only in the video's reward callback. That callback first asks
 * _onClaimStarted, so a plain claim made earlier wins.
 */
#include "ui/ClaimMultiplierRewardButton.h"

#include <fmt/format.h>

#include "core/IGameProgressService.h"
#include "engine/scene/Object.h"
#include "platform/IAdService.h"

namespace CodeBase::UI {

void ClaimMultiplierRewardButton::Construct(Race::IGameProgressService& gameProgress, Platform::IAdService& adService,
    std::function<bool()> onClaimStarted, std::function<void()> claimed)
{
    FetchComponents();
    _gameProgress = &gameProgress;
    _adService = &adService;
    _onClaimStarted = std::move(onClaimStarted);
    _claimed = std::move(claimed);
    // An OnEnable that ran before the ad service was set subscribed to nothing, so an object that
    // is already active subscribes here.
    if (GetObject()->ActiveInHierarchy())
        OnEnable();
}

int ClaimMultiplierRewardButton::MultipliedReward() const
{
    return _gameProgress ? _gameProgress->CoinsReward() * RewardMultiplier : 0;
}

void ClaimMultiplierRewardButton::Show()
{
    _locked = false;
    _paid = 0;
    GetObject()->SetActive(true);
    if (Engine::Text* text = _rewardText.Get())
        text->SetText(fmt::format("+{}", MultipliedReward()));
    ChangeState(_adService && _adService->IsRewardedVideoReady());
}

void ClaimMultiplierRewardButton::HideImmediately()
{
    GetObject()->SetActive(false);
}

void ClaimMultiplierRewardButton::Lock()
{
    _locked = true;
    DisableButton();
}

void ClaimMultiplierRewardButton::OnEnable()
{
    // The old subscription goes first, so the extra call from Construct cannot leave two.
    _availability.Reset();
    if (_adService)
        _availability = _adService->RVAvailabilityChanged.Subscribe([this](bool available) { ChangeState(available); });
}

void ClaimMultiplierRewardButton::OnDestroy()
{
    _availability.Reset();
    UiButton::OnDestroy();
}

void ClaimMultiplierRewardButton::ChangeState(bool available)
{
    // A video that becomes ready after the claim must not wake the button.
    if (_locked)
        return;
    if (available)
        ActivateButton();
    else
        DisableButton();
}

void ClaimMultiplierRewardButton::OnButtonClick()
{
    if (_locked || !_adService)
        return;
    // Greyed out while the video plays; a video closed without its reward
    // leaves it so until the ad service reports the next one ready.
    DisableButton();
    _adService->ShowRewardedVideo(RVPlacement, [this] {
        // Tested again because the visit's claim may have started while the video played.
        // _onClaimStarted comes last, as asking it starts the claim.
        if (_locked || !_gameProgress || (_onClaimStarted && !_onClaimStarted()))
            return;
        // Read before the payment, so a change of the reward during the claim cannot alter it: 175
        // coins give 350.
        _paid = MultipliedReward();
        _gameProgress->ClaimRewardMultiply(RewardMultiplier);
        if (_claimed)
            _claimed();
    });
}

} // namespace CodeBase::UI
