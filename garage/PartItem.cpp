/*
 * Keeps a shop item's picture, price, bottom line and frame in step with its owned and selected
 * flags. UpdateInfo and MarkAsOwned work in either order, since the first reads the owned flag and
 * the second switches the same objects itself. A click does not select the item; it passes the
 * item to the callback, whose owner calls Select.
 */
#include "garage/PartItem.h"

#include <string>

#include "engine/scene/Object.h"

namespace CodeBase::Garage {

void PartItem::Construct(int id, std::function<void(PartItem&)> selectCallback)
{
    FetchComponents();
    _id = id;
    _selectCallback = std::move(selectCallback);
    // Hides the frame whatever state the template left it in.
    Deselect();
}

void PartItem::UpdateInfo(Engine::SpritePtr icon, const Engine::Color& rarity, int price, bool ownIcon)
{
    if (Engine::Image* image = _icon.Get()) {
        // A null icon leaves the current picture in place, though its colour is still set below.
        if (icon)
            image->SetSprite(std::move(icon));
        const Engine::Color white = Engine::Color::White();
        // Moves each channel 55% of the way from white to the rarity colour: a rarity red of 0.2
        // gives 1 + (0.2 - 1) * 0.55 = 0.56.
        image->SetColor(ownIcon ? white
                                : Engine::Color{white.r + (rarity.r - white.r) * 0.55f,
                                      white.g + (rarity.g - white.g) * 0.55f, white.b + (rarity.b - white.b) * 0.55f,
                                      1.0f});
    }
    if (Engine::Image* background = _priceBackground.Get())
        background->SetColor(rarity);
    if (Engine::Image* line = _bottomLine.Get()) {
        line->SetColor(rarity);
        line->GetObject()->SetActive(_isOwned);
    }
    _price = price;
    if (Engine::Text* text = _priceText.Get())
        text->SetText(std::to_string(price));
    if (Engine::Object* root = _priceRoot.Get())
        root->SetActive(!_isOwned);
}

void PartItem::MarkAsOwned()
{
    _isOwned = true;
    if (Engine::Object* root = _priceRoot.Get())
        root->SetActive(false);
    if (Engine::Image* line = _bottomLine.Get())
        line->GetObject()->SetActive(true);
}

void PartItem::Select()
{
    _isSelected = true;
    if (Engine::Object* frame = _frame.Get())
        frame->SetActive(true);
}

void PartItem::Deselect()
{
    _isSelected = false;
    if (Engine::Object* frame = _frame.Get())
        frame->SetActive(false);
}

void PartItem::OnButtonClick()
{
    if (_isSelected)
        return;
    if (_selectCallback)
        _selectCallback(*this);
}

} // namespace CodeBase::Garage
