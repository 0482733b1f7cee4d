#include "garage/GetCoinsButton.h"

#include <memory>

#include "core/ILocalizationService.h"
#include "core/IPersistentProgressService.h"
#include "core/PlayerProgress.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "platform/IAdService.h"
#include "ui/FittedTexts.h"

namespace CodeBase::Garage {

void GetCoinsButton::Construct(Services::PersistentProgress::IPersistentProgressService& progressService,
    Platform::IAdService& adService, std::function<void()> updateBuyButtonState,
    Services::Localization::ILocalizationService& localization)
{
    FetchComponents();
    _progressService = &progressService;
    _adService = &adService;
    _updateBuyButtonState = std::move(updateBuyButtonState);
    _localization = &localization;
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { UpdateRewardLabel(); });
    UpdateRewardLabel();
    if (IsActiveAndEnabled())
        OnEnable();
}

void GetCoinsButton::OnDestroy()
{
    _languageChanged.Reset();
    _availability.Reset();
    UiButton::OnDestroy();
}

void GetCoinsButton::OnEnable()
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

void GetCoinsButton::SetInteractable(bool interactable)
{
    if (interactable)
        ActivateButton();
    else
        DisableButton();
}

bool GetCoinsButton::IsInteractable() const
{
    Engine::Button* button = ButtonOf();
    return button && button->Interactable();
}

void GetCoinsButton::OnButtonClick()
{
    if (!_adService || _waitingForReward)
        return;
    SetInteractable(false);
    if (!_adService->IsRewardedVideoReady())
        return;
    _waitingForReward = true;
    // 300 coins per video, however often its reward is reported.
    auto granted = std::make_shared<bool>(false);
    Engine::Handle<GetCoinsButton> self = Engine::MakeHandle(this);
    _adService->ShowRewardedVideo(RVPlacement, [self, granted] {
        if (*granted)
            return;
        *granted = true;
        if (GetCoinsButton* button = self.Get())
            button->OnRewardedComplete();
    });
}

void GetCoinsButton::OnRewardedComplete()
{
    _waitingForReward = false;
    _progressService->Progress().Money.AddCoins(CoinsReward);
    _progressService->Save();
    if (_updateBuyButtonState)
        _updateBuyButtonState();
    SetInteractable(_adService->IsRewardedVideoReady());
}

} // namespace CodeBase::Garage
