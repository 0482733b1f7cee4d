#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "garage/GarageFwd.h"
#include "garage/ShopTabId.h"
#include "ui/UiButton.h"

namespace CodeBase::Garage {

// One tab of the garage: a click opens its content; greyed out (icon at 40 %,
// not clickable) while the car on the podium cannot use it.
class TabButton final : public UI::UiButton, public IMenuTab {
public:
    static constexpr float InactiveIconAlpha = 0.4f;

    // Authored.
    ShopTabId _id = ShopTabId::Cars;
    Engine::Handle<Engine::Object> _contentObject;
    Engine::Handle<Engine::Image> _icon;
    Engine::Handle<Engine::Image> _background;
    Engine::SpritePtr _activeStateSprite;
    Engine::SpritePtr _defaultStateSprite;

    void Construct(MenuTabs& menuTabs);
    ShopTabId Id() const override { return _id; }
    void ShowContent();
    void HideContent();
    void Activate() override;
    void Deactivate() override;
    bool IsAvailable() const { return _available; }
    ITabContent* Content() const { return _content; }

protected:
    void OnButtonClick() override;

private:
    MenuTabs* _menuTabs = nullptr;
    ITabContent* _content = nullptr;
    bool _available = true;
};

} // namespace CodeBase::Garage
