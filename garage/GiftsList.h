#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "garage/GarageFwd.h"
#include "garage/GiftBlock.h"
#include "garage/ModelPages.h"
#include "garage/ShopHeader.h"
#include "garage/ShopTabId.h"
#include "platform/PlatformFwd.h"

namespace CodeBase::Garage {

// The Gifts tab: every gift car in the order the meter grants them, six to
// a page. Owned gifts are chosen as the current car; a received gift is
// claimed with a rewarded video; a locked one shows when the meter gets
// there.
class GiftsList final : public Engine::Component, public ITabContent {
public:
    // Authored.
    std::string _giftBlockPrefab;
    Engine::Handle<ModelPages> _modelPages;
    Engine::Handle<ShopHeader> _shopHeader;

    void Construct(const Services::StaticData::IStaticDataService& staticData, IGiftProgressService& giftProgress,
        Platform::IAdService& adService, Data::PlayerProgress& playerProgress, CarShop& carShop,
        Services::Localization::ILocalizationService& localization,
        Infrastructure::AssetManagement::IAssetProvider& assets);

    void Start() override;
    // Garage entry: every block takes its gift afresh (statuses, levels).
    void UpdateBlocks();
    void SelectCurrentModel();
    void SelectGift(Data::CarModelId modelId);
    void UnlockGift(Data::CarModelId modelId);

    void OnOpenTab() override;
    void OnHideTab() override;

    GiftBlock* Block(Data::CarModelId modelId) const;

private:
    const Services::StaticData::IStaticDataService* _staticData = nullptr;
    IGiftProgressService* _giftProgress = nullptr;
    Data::PlayerProgress* _playerProgress = nullptr;
    CarShop* _carShop = nullptr;
    std::map<Data::CarModelId, GiftBlock*> _giftBlocks;
    std::vector<GiftBlock*> _blockOrder;
    std::optional<Data::CarModelId> _selectedModel;
    bool _pagesBuilt = false;
};

} // namespace CodeBase::Garage
