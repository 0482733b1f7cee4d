#pragma once

#include <functional>
#include <string>

#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "ui/UiButton.h"

namespace CodeBase::Garage {

// The garage's buy button, shared by the car list, rims and spoilers: "buy"
// with the price and the coin icon, or another key without it. Interactable
// only when the player can do what it says.
class BuyButton final : public UI::UiButton {
public:
    Engine::Handle<Engine::Text> _priceLabel; // authored
    Engine::Handle<Engine::Object> _coinsIcon; // authored

    void Construct(std::function<void()> clickCallback, Services::Localization::ILocalizationService& localization);
    void ShowWithCoins(int price, bool enoughCoins);
    void ShowWithKey(const std::string& key, bool isActive);
    void Hide();
    void SetInteractable(bool interactable);
    bool IsShown() const;
    bool IsInteractable() const;
    const std::string& LabelKey() const { return _labelKey; }
    void OnDestroy() override;

protected:
    void OnButtonClick() override;

private:
    void UpdateLabel();

    std::function<void()> _clickCallback;
    Services::Localization::ILocalizationService* _localization = nullptr;
    std::string _labelKey;
    int _price = 0;
    bool _withPrice = false;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::Garage
