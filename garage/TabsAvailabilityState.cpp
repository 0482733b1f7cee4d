/*
 * Keeps one availability flag per tab id found among its children, updates the Paint and
 * Customization flags for each new car model and pushes every flag to its tab.
 */
#include "garage/TabsAvailabilityState.h"

#include "core/CarModelData.h"
#include "core/EnumExtension.h"
#include "engine/scene/Object.h"

namespace CodeBase::Garage {

void TabsAvailabilityState::Awake()
{
    Collect();
}

void TabsAvailabilityState::Collect()
{
    // Awake and OnModelChanged both call this, in either order. A second pass would list each tab
    // twice.
    if (_collected)
        return;
    _collected = true;
    for (IMenuTab* tab : GetObject()->GetComponentsInChildren<IMenuTab>(true)) {
        _tabs.push_back(tab);
        _mask[tab->Id()] = true;
    }
}

void TabsAvailabilityState::OnModelChanged(const StaticData::CarModelData& modelData)
{
    Collect();
    if (_mask.contains(ShopTabId::Paint))
        _mask[ShopTabId::Paint] = !modelData.Gift;
    if (_mask.contains(ShopTabId::Customization))
        _mask[ShopTabId::Customization] = !Extensions::EnumExtension::IsMotorBike(modelData.CarModel);
    for (IMenuTab* tab : _tabs) {
        if (_mask[tab->Id()])
            tab->Activate();
        else
            tab->Deactivate();
    }
}

bool TabsAvailabilityState::IsAvailable(ShopTabId id) const
{
    const auto found = _mask.find(id);
    // An id with no tab in the row counts as available.
    return found == _mask.end() || found->second;
}

} // namespace CodeBase::Garage
