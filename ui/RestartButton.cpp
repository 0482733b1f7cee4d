/*
 * Runs the stored restart once the race-end ad step calls back, or straight away when no ad
 * service was given.
 */
#include "ui/RestartButton.h"

#include "platform/IAdService.h"

namespace CodeBase::UI {

void RestartButton::Construct(Platform::IAdService& adService, std::function<void()> restart)
{
    FetchComponents();
    _adService = &adService;
    _restart = std::move(restart);
}

void RestartButton::OnEnable()
{
    ActivateButton();
}

void RestartButton::OnButtonClick()
{
    DisableButton();
    // The callback carries its own copy rather than `this`, so it does not need the button to
    // exist when the ad step ends.
    std::function<void()> restart = _restart;
    if (!_adService) {
        if (restart)
            restart();
        return;
    }
    _adService->ShowRaceEndInterstitial([restart] {
        if (restart)
            restart();
    });
}

} // namespace CodeBase::UI
