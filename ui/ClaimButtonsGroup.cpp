/*
 * Offers the race reward by one of two routes: a multiplied claim tied to a rewarded video, with a
 * plain claim appearing later, or an offline claim when no video can be offered. The three buttons
 * share StartClaim, which accepts the first claim and refuses the rest until the next Show.
 * Construct comes before Show, which needs the ad service to choose the first route.
 */
#include "ui/ClaimButtonsGroup.h"

#include <string>

#include "core/IGameProgressService.h"
#include "core/ILocalizationService.h"
#include "engine/scene/Object.h"
#include "platform/IAdService.h"

namespace CodeBase::UI {

void ClaimButtonsGroup::Construct(Platform::IAdService& adService, Race::IGameProgressService& gameProgress,
    Services::Localization::ILocalizationService& localization, std::function<void()> claimed)
{
    _adService = &adService;
    _gameProgress = &gameProgress;
    _localization = &localization;
    _singleRewardClaimDelay = static_cast<float>(adService.NoThanksRewardDelay());
    // One guard is shared by all three buttons, so a claim on one shuts out the others. It
    // captures this, so the buttons must not call it after the group is gone.
    auto start = [this] { return StartClaim(); };
    if (ClaimRewardButton* button = _claimSingleButton.Get())
        button->Construct(gameProgress, start, claimed);
    if (ClaimRewardButton* button = _claimOfflineButton.Get())
        button->Construct(gameProgress, start, claimed);
    if (ClaimMultiplierRewardButton* button = _claimMultiplierButton.Get())
        button->Construct(gameProgress, adService, start, claimed);
}

void ClaimButtonsGroup::Show()
{
    _claimed = false;
    // Stops a wait left from an earlier Show, which could bring up the plain claim too soon.
    _routines.StopAll();
    GetObject()->SetActive(true);
    if (ClaimRewardButton* button = _claimSingleButton.Get())
        button->Hide();
    if (ClaimRewardButton* button = _claimOfflineButton.Get())
        button->Hide();
    if (ClaimMultiplierRewardButton* button = _claimMultiplierButton.Get())
        button->HideImmediately();

    ClaimMultiplierRewardButton* multiplier = _claimMultiplierButton.Get();
    // Both the offer and a ready video are needed; if either is missing, the offline claim appears
    // at once.
    if (multiplier && _adService && _adService->IsMultiplierOffered() && _adService->IsRewardedVideoReady()) {
        multiplier->Show();
        _routines.Start(ShowSingleClaimLater());
        return;
    }
    if (ClaimRewardButton* offline = _claimOfflineButton.Get())
        offline->Show(std::to_string(_gameProgress ? _gameProgress->CoinsReward() : 0));
}

void ClaimButtonsGroup::Hide()
{
    _routines.StopAll();
    GetObject()->SetActive(false);
}

void ClaimButtonsGroup::RefreshTexts()
{
    ClaimRewardButton* single = _claimSingleButton.Get();
    // The offline button shows a bare number, so a language change does not touch it.
    if (single && single->GetObject()->ActiveSelf())
        single->UpdateMessage(EnoughMessage());
}

bool ClaimButtonsGroup::StartClaim()
{
    if (_claimed)
        return false;
    _claimed = true;
    // A plain claim still waiting for its delay never appears.
    _routines.StopAll();
    if (ClaimRewardButton* button = _claimSingleButton.Get())
        button->Lock();
    if (ClaimRewardButton* button = _claimOfflineButton.Get())
        button->Lock();
    if (ClaimMultiplierRewardButton* button = _claimMultiplierButton.Get())
        button->Lock();
    return true;
}

std::string ClaimButtonsGroup::EnoughMessage() const
{
    const int reward = _gameProgress ? _gameProgress->CoinsReward() : 0;
    // With no localisation the amount alone is shown: a reward of 250 gives "250".
    return _localization ? _localization->Translate(EnoughKey, reward) : std::to_string(reward);
}

Engine::Routine ClaimButtonsGroup::ShowSingleClaimLater()
{
    co_await Engine::WaitForSeconds(_singleRewardClaimDelay);
    // A claim may have been made during the wait; the plain button must then stay hidden.
    if (_claimed)
        co_return;
    if (ClaimRewardButton* single = _claimSingleButton.Get())
        single->ShowSmooth(EnoughMessage());
}

} // namespace CodeBase::UI
