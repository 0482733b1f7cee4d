#pragma once

#include <functional>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiButton.h"

namespace CodeBase::Garage {

// One rim set or spoiler of the Customization tab: its picture, its price
// with a coin until it is owned, a line in its rarity colour once owned and
// a frame while selected. A click on an unselected item tells its group.
class PartItem final : public UI::UiButton {
public:
    // Authored.
    Engine::Handle<Engine::Image> _icon;
    Engine::Handle<Engine::Object> _frame;
    Engine::Handle<Engine::Object> _priceRoot;
    Engine::Handle<Engine::Image> _priceBackground;
    Engine::Handle<Engine::Text> _priceText;
    Engine::Handle<Engine::Image> _bottomLine;

    // `id`: the rims' or spoiler's id as an integer; `icon` may be null.
    void Construct(int id, std::function<void(PartItem&)> selectCallback);
    // The record's look: picture, rarity colour and price (shown until owned).
    // A stand-in picture (`ownIcon` false) takes a tint of the rarity, so
    // parts without pictures of their own still read apart.
    void UpdateInfo(Engine::SpritePtr icon, const Engine::Color& rarity, int price, bool ownIcon = true);
    void MarkAsOwned();
    void Select();
    void Deselect();

    int Id() const { return _id; }
    int Price() const { return _price; }
    bool IsOwned() const { return _isOwned; }
    bool IsSelected() const { return _isSelected; }

protected:
    void OnButtonClick() override;

private:
    int _id = 0;
    int _price = 0;
    bool _isOwned = false;
    bool _isSelected = false;
    std::function<void(PartItem&)> _selectCallback;
};

} // namespace CodeBase::Garage
