#pragma once

#include <map>

#include "core/CoreFwd.h"
#include "core/WheelRimId.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "garage/BuyButton.h"
#include "garage/GarageFwd.h"
#include "garage/PartItem.h"
#include "garage/PartsRow.h"

namespace CodeBase::Garage {

// The rims of the Customization tab: the model's own rims first, then every
// set sold for coins, cheapest first. Rims are bought once for every car; an
// owned set becomes the current car's at a touch, another is tried on the
// display model with the buy button under it.
class RimsGroup final : public Engine::Component {
public:
    // Authored.
    Engine::Handle<PartsRow> _row;
    Engine::Handle<BuyButton> _buyButton;

    void SetDependencies(const Services::StaticData::IStaticDataService& staticData,
        Services::PersistentProgress::IPersistentProgressService& progressService, CarShop& carShop,
        Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets);
    // Once, when the garage is built.
    void CreateItems();
    // Tab open: the own-rims item follows the podium's model, the current
    // car's rims are selected, the buy button hidden.
    void UpdateSelectedModelItems();

    PartItem* Item(Data::WheelRimId id) const;
    Data::WheelRimId SelectedItem() const { return _selectedItemId; }
    BuyButton* Buy() const { return _buyButton.Get(); }
    void SelectRims(PartItem& item);

private:
    void SelectItem(Data::WheelRimId rimId);
    void UpdateBuyButtonFor(const PartItem& item);
    void BuyRims();

    const Services::StaticData::IStaticDataService* _staticData = nullptr;
    Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    CarShop* _carShop = nullptr;
    std::map<Data::WheelRimId, PartItem*> _items;
    Data::WheelRimId _selectedItemId = Data::WheelRimId::Default;
};

} // namespace CodeBase::Garage
