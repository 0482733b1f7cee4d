/*
 * Passes a click on an available tab to MenuTabs by tab id, swaps the background sprite and tells
 * the tab's content when it is shown or hidden. Construct must run first: until then clicks do
 * nothing and there is no content to notify.
 */
#include "garage/TabButton.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "garage/MenuTabs.h"

namespace CodeBase::Garage {

void TabButton::Construct(MenuTabs& menuTabs)
{
    FetchComponents();
    _menuTabs = &menuTabs;
    // A tab may have no content; ShowContent and HideContent then change only the sprite.
    if (Engine::Object* content = _contentObject.Get())
        _content = content->GetComponent<ITabContent>();
}

void TabButton::OnButtonClick()
{
    if (_available && _menuTabs)
        _menuTabs->SwitchTab(_id);
}

void TabButton::ShowContent()
{
    if (Engine::Image* background = _background.Get())
        if (_activeStateSprite)
            background->SetSprite(_activeStateSprite);
    if (_content)
        _content->OnOpenTab();
}

void TabButton::HideContent()
{
    if (Engine::Image* background = _background.Get())
        if (_defaultStateSprite)
            background->SetSprite(_defaultStateSprite);
    if (_content)
        _content->OnHideTab();
}

void TabButton::Activate()
{
    _available = true;
    ActivateButton();
    if (Engine::Image* icon = _icon.Get())
        icon->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void TabButton::Deactivate()
{
    _available = false;
    DisableButton();
    if (Engine::Image* icon = _icon.Get())
        icon->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, InactiveIconAlpha});
}

} // namespace CodeBase::Garage
