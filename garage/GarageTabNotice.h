#pragma once

#include "engine/scene/Component.h"
#include "garage/ShopTabId.h"

namespace CodeBase::Garage {

// A tab whose content is a plain notice: shown and hidden with its tab.
class GarageTabNotice final : public Engine::Component, public ITabContent {
public:
    void OnOpenTab() override;
    void OnHideTab() override;
};

} // namespace CodeBase::Garage
