/*
 * Switches one button between a price with a coin and a plain text, and passes its taps to the
 * callback. Both Show methods store what they display, so UpdateLabel can redraw it in a new
 * language without the caller's help. Construct has to come first, since the label stays untouched
 * until a localization is set.
 */
#include "garage/BuyButton.h"

#include "core/ILocalizationService.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "ui/FittedTexts.h"

namespace CodeBase::Garage {

void BuyButton::Construct(
    std::function<void()> clickCallback, Services::Localization::ILocalizationService& localization)
{
    FetchComponents();
    _clickCallback = std::move(clickCallback);
    _localization = &localization;
    // Dropping the earlier listener first lets Construct run again without two redraws for each
    // language change.
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] { UpdateLabel(); });
}

void BuyButton::OnDestroy()
{
    _languageChanged.Reset();
    UiButton::OnDestroy();
}

void BuyButton::ShowWithCoins(int price, bool enoughCoins)
{
    GetObject()->SetActive(true);
    if (Engine::Object* icon = _coinsIcon.Get())
        icon->SetActive(true);
    _labelKey = "garage.buy";
    _price = price;
    _withPrice = true;
    UpdateLabel();
    SetInteractable(enoughCoins);
}

void BuyButton::ShowWithKey(const std::string& key, bool isActive)
{
    GetObject()->SetActive(true);
    if (Engine::Object* icon = _coinsIcon.Get())
        icon->SetActive(false);
    // The old price stays stored, but _withPrice keeps it out of the label.
    _labelKey = key;
    _withPrice = false;
    UpdateLabel();
    SetInteractable(isActive);
}

void BuyButton::Hide()
{
    GetObject()->SetActive(false);
}

void BuyButton::SetInteractable(bool interactable)
{
    FetchComponents();
    if (interactable)
        ActivateButton();
    else
        DisableButton();
}

bool BuyButton::IsShown() const
{
    return GetObject()->ActiveSelf();
}

bool BuyButton::IsInteractable() const
{
    Engine::Button* button = ButtonOf();
    return button && button->Interactable();
}

void BuyButton::UpdateLabel()
{
    // The key is empty until a Show method has run, so an early language change has nothing to
    // redraw.
    if (_labelKey.empty() || !_localization)
        return;
    if (Engine::Text* label = _priceLabel.Get())
        label->SetText(_withPrice ? _localization->Translate(_labelKey, _price) : _localization->Translate(_labelKey));
    UI::FittedTexts::Fit(*GetObject());
}

void BuyButton::OnButtonClick()
{
    if (_clickCallback)
        _clickCallback();
}

} // namespace CodeBase::Garage
