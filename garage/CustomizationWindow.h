#pragma once

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "garage/BodyKitGroup.h"
#include "garage/GarageFwd.h"
#include "garage/RimsGroup.h"
#include "garage/ShopTabId.h"
#include "garage/SpoilersGroup.h"

namespace CodeBase::Garage {

// The Customization tab: body kits unlocked by the car's scores, rims and
// spoilers bought for coins, all for the current car (the garage puts it on
// the podium before the tab opens). Choices are written into the car's
// record at once and saved when the garage is left; purchases save at once.
class CustomizationWindow final : public Engine::Component, public ITabContent {
public:
    // Authored.
    Engine::Handle<BodyKitGroup> _bodyKits;
    Engine::Handle<RimsGroup> _rims;
    Engine::Handle<SpoilersGroup> _spoilers;

    void Construct(const Services::StaticData::IStaticDataService& staticData,
        Services::PersistentProgress::IPersistentProgressService& progressService, CarShop& carShop,
        Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets);
    void OnOpenTab() override;
    void OnHideTab() override;
};

} // namespace CodeBase::Garage
