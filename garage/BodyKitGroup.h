#pragma once

#include <map>
#include <optional>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "garage/BodyKitItem.h"
#include "garage/GarageFwd.h"
#include "garage/PartsRow.h"

namespace CodeBase::Garage {

// The body kits of the car on the podium, in their authored order, with
// the progress of the car's scores towards each. Hidden for a model without
// kits. Items are rebuilt only for another model, so a tab reopened for the
// same car keeps its selection.
class BodyKitGroup final : public Engine::Component {
public:
    Engine::Handle<PartsRow> _row; // authored

    void SetDependencies(const Services::StaticData::IStaticDataService& staticData,
        Services::PersistentProgress::IPersistentProgressService& progressService, CarShop& carShop,
        Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets);
    void UpdateSelectedModelItems();

    BodyKitItem* Item(int bodyId) const;
    int ItemCount() const { return static_cast<int>(_items.size()); }
    void OnDestroy() override { _languageChanged.Reset(); }

private:
    void CreateItemsFor(Data::CarModelId modelId);
    void SelectBodyKit(int bodyId);
    void SelectItem(int bodyId);
    std::string LanguageCode() const;

    const Services::StaticData::IStaticDataService* _staticData = nullptr;
    Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    CarShop* _carShop = nullptr;
    std::map<int, BodyKitItem*> _items;
    std::optional<int> _selectedBodyKit;
    std::optional<Data::CarModelId> _selectedModel;
    Engine::Subscription _languageChanged;
};

} // namespace CodeBase::Garage
