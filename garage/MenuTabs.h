#pragma once

#include <map>

#include "engine/scene/Component.h"
#include "garage/GarageFwd.h"
#include "garage/ShopTabId.h"

namespace CodeBase::Garage {

// The garage's tab row. The template starts with the Cars content shown and
// the others hidden; switching puts the current car back on the podium
// first, so Customization and Paint always work on the current car. The
// open tab is remembered across visits.
class MenuTabs final : public Engine::Component {
public:
    static constexpr ShopTabId InitialTab = ShopTabId::Cars;

    // Collects the tab buttons under it (inactive ones included) once.
    void Construct(CarShopScreen& shop);
    void SwitchTab(ShopTabId id);
    ShopTabId CurrentTabId() const { return _currentTabId; }
    TabButton* Tab(ShopTabId id) const;

private:
    CarShopScreen* _shop = nullptr;
    std::map<ShopTabId, TabButton*> _tabs;
    ShopTabId _currentTabId = InitialTab;
};

} // namespace CodeBase::Garage
