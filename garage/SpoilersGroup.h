#pragma once

#include <map>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "core/SpoilerId.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "garage/BuyButton.h"
#include "garage/GarageFwd.h"
#include "garage/PartItem.h"
#include "garage/PartsRow.h"

namespace CodeBase::Garage {

// The spoilers of the Customization tab that fit the car on the podium:
// "no spoiler" and the model's spoilers, in the shop's price order, one item
// per spoiler however often the model lists it. Spoilers are bought once for
// every car they fit. Hidden for a model without spoilers.
class SpoilersGroup final : public Engine::Component {
public:
    // Authored.
    Engine::Handle<PartsRow> _row;
    Engine::Handle<BuyButton> _buyButton;
    Engine::SpritePtr _noSpoilerIcon;

    void SetDependencies(const Services::StaticData::IStaticDataService& staticData,
        Services::PersistentProgress::IPersistentProgressService& progressService, CarShop& carShop,
        Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets);
    // Tab open: the items of the podium's model (rebuilt for another model),
    // the current car's spoiler selected, the buy button hidden.
    void UpdateSelectedModelItems();

    PartItem* Item(Data::SpoilerId id) const;
    int ItemCount() const { return static_cast<int>(_items.size()); }
    Data::SpoilerId SelectedItem() const { return _selectedItemId; }
    void SelectItem(PartItem& item);

private:
    void CreateItemsFor(Data::CarModelId modelId);
    void UpdateSelectedItem(Data::SpoilerId id);
    void BuyItem();

    const Services::StaticData::IStaticDataService* _staticData = nullptr;
    Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    CarShop* _carShop = nullptr;
    std::map<Data::SpoilerId, PartItem*> _items;
    std::optional<Data::CarModelId> _carModelId;
    Data::SpoilerId _selectedItemId = Data::SpoilerId::None;
};

} // namespace CodeBase::Garage
