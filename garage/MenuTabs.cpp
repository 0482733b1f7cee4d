/*
 * Maps tab ids to the buttons found under the row and swaps their contents, with one id marking
 * the open tab.
 */
#include "garage/MenuTabs.h"

#include "engine/scene/Object.h"
#include "garage/CarShopScreen.h"
#include "garage/TabButton.h"

namespace CodeBase::Garage {

void MenuTabs::Construct(CarShopScreen& shop)
{
    _shop = &shop;
    _tabs.clear();
    for (TabButton* tab : GetObject()->GetComponentsInChildren<TabButton>(true)) {
        _tabs[tab->Id()] = tab;
        tab->Construct(*this);
    }
    _currentTabId = InitialTab;
}

TabButton* MenuTabs::Tab(ShopTabId id) const
{
    const auto found = _tabs.find(id);
    return found == _tabs.end() ? nullptr : found->second;
}

void MenuTabs::SwitchTab(ShopTabId id)
{
    if (id == _currentTabId)
        return;
    // Looked up before anything changes, so an id without a button leaves the open tab and the
    // podium as they are.
    TabButton* next = Tab(id);
    if (!next)
        return;
    if (_shop)
        _shop->SelectCurrentModel();
    if (TabButton* current = Tab(_currentTabId))
        current->HideContent();
    _currentTabId = id;
    next->ShowContent();
}

} // namespace CodeBase::Garage
