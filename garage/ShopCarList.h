#pragma once

#include <functional>
#include <map>
#include <vector>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "garage/BuyButton.h"
#include "garage/CarModelBlock.h"
#include "garage/GarageFwd.h"
#include "garage/GetCoinsButton.h"
#include "garage/ModelPages.h"
#include "garage/ShopHeader.h"
#include "garage/ShopTabId.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Garage {

// The Cars tab: every model that is not a gift car, cheapest first, six to a
// page. Selecting an owned model makes it the current car at once; an
// unowned one stands on the podium with the buy button under it ("buy" with
// the price, or "get" for a car a trial gives, which opens that trial).
class ShopCarList final : public Engine::Component, public ITabContent {
public:
    // Authored.
    std::string _modelBlockPrefab; // template of a block
    Engine::Handle<ModelPages> _modelPages;
    Engine::Handle<ShopHeader> _shopHeader;
    Engine::Handle<BuyButton> _buyButton;
    Engine::Handle<GetCoinsButton> _getCoinsButton;

    void Construct(const Services::StaticData::IStaticDataService& staticData,
        Services::PersistentProgress::IPersistentProgressService& progressService, Platform::IAdService& adService,
        CarShop& carShop, Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets);
    // The trials that give challenge cars: whether they are open yet, and
    // how to show the one that gives a car (leaving the garage).
    void BindTrials(std::function<bool()> trialsUnlocked, std::function<void(Data::CarModelId)> openChallengeOf);
    void BindFx(UI::IFxService* fx);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override { _purchased.Reset(); }

    // Garage entry: blocks of models owned since are marked.
    void UpdateOwnedCarBlocks();
    void SelectCurrentModel();
    void SelectModel(Data::CarModelId modelId);
    void UpdateBuyButtonState();
    void PurchaseSelectedCar();

    void OnOpenTab() override;
    void OnHideTab() override;

    Data::CarModelId SelectedModel() const { return _selectedModel; }
    CarModelBlock* Block(Data::CarModelId modelId) const;
    const std::vector<CarModelBlock*>& Blocks() const { return _blockOrder; }

private:
    void CreateModelBlock(const StaticData::CarModelData& modelData);
    void UpdateBuyButton(const StaticData::CarModelData& model);
    void OnSelectedCarPurchased();

    const Services::StaticData::IStaticDataService* _staticData = nullptr;
    Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;
    Services::Localization::ILocalizationService* _localization = nullptr;
    Infrastructure::AssetManagement::IAssetProvider* _assets = nullptr;
    CarShop* _carShop = nullptr;
    std::map<Data::CarModelId, CarModelBlock*> _modelBlocks;
    std::vector<CarModelBlock*> _blockOrder;
    std::optional<Data::CarModelId> _selected;
    Data::CarModelId _selectedModel = Data::CarModelId::StallionOld;
    std::function<bool()> _trialsUnlocked;
    std::function<void(Data::CarModelId)> _openChallengeOf;
    bool _pagesBuilt = false;
    Engine::Subscription _purchased;
};

} // namespace CodeBase::Garage
