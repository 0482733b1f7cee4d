#pragma once

#include <map>
#include <vector>

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "garage/ShopTabId.h"

namespace CodeBase::Garage {

// Greys out the tabs the car on the podium cannot use: Paint for gift cars
// (they keep their own livery), Customization for motorbikes. Cars and Gifts
// are always available. A tab already open stays open; only its button greys.
class TabsAvailabilityState final : public Engine::Component {
public:
    void Awake() override;
    void OnModelChanged(const StaticData::CarModelData& modelData);
    bool IsAvailable(ShopTabId id) const;

private:
    void Collect();

    std::map<ShopTabId, bool> _mask;
    std::vector<IMenuTab*> _tabs;
    bool _collected = false;
};

} // namespace CodeBase::Garage
