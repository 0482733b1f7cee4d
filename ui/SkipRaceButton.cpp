/*
 * Trades a rewarded video for one skipped race per visit. Show starts a visit by clearing
 * _skipped; after that, availability events switch the button through ChangeState until the reward
 * callback uses up the skip. Clicks do nothing until Construct has supplied the services.
 */
#include "ui/SkipRaceButton.h"

#include "core/IGameProgressService.h"
#include "engine/scene/Object.h"
#include "platform/IAdService.h"

namespace CodeBase::UI {

void SkipRaceButton::Construct(Race::IGameProgressService& gameProgress, Platform::IAdService& adService)
{
    FetchComponents();
    _gameProgress = &gameProgress;
    _adService = &adService;
    // If the object was enabled before this call, OnEnable had no service to subscribe to, so it
    // runs again.
    if (GetObject()->ActiveInHierarchy())
        OnEnable();
}

void SkipRaceButton::Show()
{
    _skipped = false;
    GetObject()->SetActive(true);
    ActivateButton();
}

void SkipRaceButton::Hide()
{
    GetObject()->SetActive(false);
}

void SkipRaceButton::OnEnable()
{
    _availability.Reset();
    if (_adService)
        _availability = _adService->RVAvailabilityChanged.Subscribe([this](bool available) { ChangeState(available); });
}

void SkipRaceButton::OnDestroy()
{
    _availability.Reset();
    UiButton::OnDestroy();
}

void SkipRaceButton::ChangeState(bool available)
{
    if (_skipped)
        return;
    if (available)
        ActivateButton();
    else
        DisableButton();
}

void SkipRaceButton::OnButtonClick()
{
    if (_skipped || !_adService)
        return;
    DisableButton();
    _adService->ShowRewardedVideo(RVPlacement, [this] {
        // A second reward of the same visit never skips a second level.
        if (_skipped || !_gameProgress)
            return;
        // Set before SkipRace, so whatever that call triggers already finds the skip spent.
        _skipped = true;
        _gameProgress->SkipRace();
    });
}

} // namespace CodeBase::UI
