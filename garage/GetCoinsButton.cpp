/*
 * Pays coins for a finished rewarded video, then lets the car list refresh its buy button.
 * Construct stores the services before it arms the video in the base class, because the reward
 * callback ends in OnRewardedComplete, which uses them unchecked. The label is written by
 * Construct and again on each language change.
 */
#include "garage/GetCoinsButton.h"

#include "core/ILocalizationService.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "platform/IAdService.h"
#include "ui/FittedTexts.h"
#include "ui/IFxService.h"

namespace CodeBase::Garage {

void GetCoinsButton::Construct(Services::PersistentProgress::IPersistentProgressService& progressService,
    Platform::IAdService& adService, std::function<void()> updateBuyButtonState,
    Services::Localization::ILocalizationService& localization)
{
    _progressService = &progressService;
    _updateBuyButtonState = std::move(updateBuyButtonState);
    _localization = &localization;
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { UpdateRewardLabel(); });
    UpdateRewardLabel();
    ConstructVideo(adService, RVPlacement, [this, &adService] { OnRewardedComplete(adService); });
}

void GetCoinsButton::OnDestroy()
{
    _languageChanged.Reset();
    RewardedVideoButton::OnDestroy();
}

void GetCoinsButton::OnEnable()
{
    RewardedVideoButton::OnEnable();
    // An enable that comes before Construct has no reward text to fit yet.
    if (_progressService)
        UI::FittedTexts::Fit(*GetObject());
}

void GetCoinsButton::UpdateRewardLabel()
{
    if (!_localization)
        return;
    if (Engine::Text* label = _rewardLabel.Get())
        label->SetText(_localization->Translate("garage.get_coins", CoinsReward));
    UI::FittedTexts::Fit(*GetObject());
}

void GetCoinsButton::OnRewardedComplete(Platform::IAdService& adService)
{
    // The coins are added and saved before the burst and the callback, so the buy button is judged
    // by the new balance.
    _progressService->Progress().Money.AddCoins(CoinsReward);
    _progressService->Save();
    if (_fx)
        _fx->PlayRewardedCoins(CoinsReward, {});
    if (_updateBuyButtonState)
        _updateBuyButtonState();
    // Ready for the next video at once, when there is one.
    SetInteractable(adService.IsRewardedVideoReady());
}

} // namespace CodeBase::Garage
