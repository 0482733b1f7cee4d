#pragma once

#include <functional>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiButton.h"

namespace CodeBase::Garage {

// One block of a paged list of cars: the car's picture, a line in its rarity
// colour under a car the player owns, a frame while selected, and the price
// tag (the car list's blocks; gift blocks have a badge instead).
class CarModelBlock final : public UI::UiButton {
public:
    using SelectCallback = std::function<void(Data::CarModelId)>;

    // Authored.
    Engine::Handle<Engine::Image> _carModelIcon;
    Engine::Handle<Engine::Image> _bottomLine;
    Engine::Handle<Engine::Object> _selectFrame;
    // The price tag.
    Engine::Handle<Engine::Object> _priceRoot;
    Engine::Handle<Engine::Image> _priceBackground;
    Engine::Handle<Engine::Text> _priceText;
    Engine::Handle<Engine::Object> _coinIcon;

    // `icon` may be null (no picture shown).
    void Construct(const StaticData::CarModelData& modelData, bool purchased, Engine::SpritePtr icon,
        Services::Localization::ILocalizationService& localization, SelectCallback selectModelCallback);

    Data::CarModelId ModelId() const { return _modelId; }
    bool Purchased() const { return _purchased; }
    bool Selected() const { return _selected; }
    void Select();
    void Deselect();
    // Once owned, always owned: the line shows and the price tag goes.
    void MarkAsPurchased();
    // Re-parents the block and places it (anchored position, canvas units).
    void SetupPosition(const Engine::Vector2& position, Engine::Object& parent);
    // The price tag as shown: the plain price with the coin icon, the
    // challenge tag centred without it, or nothing once owned.
    const std::string& PriceShown() const { return _shownPrice; }
    void OnDestroy() override;

protected:
    void OnButtonClick() override;

private:
    void UpdatePriceTag();

    Data::CarModelId _modelId = Data::CarModelId::StallionOld;
    bool _purchased = false;
    bool _selected = false;
    bool _isChallenge = false;
    std::string _coinsPrice;
    std::string _shownPrice;
    SelectCallback _selectModelCallback;
    Services::Localization::ILocalizationService* _localization = nullptr;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::Garage
