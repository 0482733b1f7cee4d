/*
 * Turns the gift service's list into blocks and passes the player's choices on to the shop and
 * back to that service. Construct must come first: it stores the pointers the selection methods
 * dereference and creates the blocks that Start hands to the pager. Choosing and unlocking both go
 * through SelectGift, so the highlight, the page in view and the shop's car change together.
 */
#include "garage/GiftsList.h"

#include "core/CarModelData.h"
#include "core/IAssetProvider.h"
#include "core/IStaticDataService.h"
#include "core/PlayerProgress.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "garage/CarShop.h"
#include "garage/IGiftProgressService.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::Garage {

void GiftsList::Construct(const Services::StaticData::IStaticDataService& staticData,
    IGiftProgressService& giftProgress, Platform::IAdService& adService, Data::PlayerProgress& playerProgress,
    CarShop& carShop, Services::Localization::ILocalizationService& localization,
    Infrastructure::AssetManagement::IAssetProvider& assets)
{
    _staticData = &staticData;
    _giftProgress = &giftProgress;
    _playerProgress = &playerProgress;
    _carShop = &carShop;
    for (const Data::Gift& gift : giftProgress.GetGifts()) {
        const StaticData::CarModelData* model = staticData.ForCarModel(gift.Id);
        // A gift with no catalogue model gets no block, so Block returns null for it and callers
        // check for that.
        if (!model)
            continue;
        Engine::Object* object = assets.Instantiate(_giftBlockPrefab, GetObject());
        GiftBlock* block = object ? object->GetComponent<GiftBlock>() : nullptr;
        if (!block) {
            Engine::Log::Error("Garage", "the gift block template " + _giftBlockPrefab + " has no GiftBlock");
            continue;
        }
        Engine::SpritePtr icon = model->ModelIcon.empty() ? nullptr : assets.Load<Engine::Sprite>(model->ModelIcon);
        block->Construct(adService, gift, *model, icon, [this](Data::CarModelId id) { SelectGift(id); },
            [this](Data::CarModelId id) { UnlockGift(id); }, localization);
        UI::LocalizedLabels::Bind(*object, localization);
        _giftBlocks[gift.Id] = block;
        _blockOrder.push_back(block);
    }
}

void GiftsList::Start()
{
    // Construct has to run before this, as the flag is set even when no blocks have been
    // collected.
    if (_pagesBuilt)
        return;
    _pagesBuilt = true;
    std::vector<Engine::Object*> blocks;
    for (GiftBlock* block : _blockOrder)
        blocks.push_back(block->GetObject());
    if (ModelPages* pages = _modelPages.Get())
        pages->Construct(blocks);
}

GiftBlock* GiftsList::Block(Data::CarModelId modelId) const
{
    const auto found = _giftBlocks.find(modelId);
    return found == _giftBlocks.end() ? nullptr : found->second;
}

void GiftsList::UpdateBlocks()
{
    for (const Data::Gift& gift : _giftProgress->GetGifts())
        if (GiftBlock* block = Block(gift.Id))
            block->SetGift(gift);
}

void GiftsList::SelectCurrentModel()
{
    SelectGift(_playerProgress->CurrentModelId);
}

void GiftsList::SelectGift(Data::CarModelId modelId)
{
    const StaticData::CarModelData* model = _staticData->ForCarModel(modelId);
    if (!model)
        return;
    if (ShopHeader* header = _shopHeader.Get())
        header->UpdateModelCategory(model->Category, model->CategoryColor());
    // Choosing the same gift again deselects its block here and selects it anew below.
    if (_selectedModel)
        if (GiftBlock* old = Block(*_selectedModel))
            old->Deselect();
    _selectedModel = modelId;
    // A model without a block, such as a current car that is not a gift, still goes to the shop;
    // no block is highlighted.
    if (GiftBlock* block = Block(modelId)) {
        block->Select();
        if (ModelPages* pages = _modelPages.Get())
            pages->ShowPageOf(block->GetObject());
    }
    _carShop->SelectModel(modelId);
    // Must follow SelectModel, because SelectAsCurrentCar takes no id. A model the player record
    // lacks is only previewed.
    if (modelId != _playerProgress->CurrentModelId && _playerProgress->ModelExisted(modelId))
        _carShop->SelectAsCurrentCar();
}

void GiftsList::UnlockGift(Data::CarModelId modelId)
{
    SelectGift(modelId);
    _carShop->OwnGiftedCar();
    _giftProgress->MarkGiftAsOwned(modelId);
}

void GiftsList::OnOpenTab()
{
    // With gift A highlighted and car B current, A loses its highlight; so it does when A is
    // current but the shop shows another model. _selectedModel itself is kept.
    if (_selectedModel
        && (*_selectedModel != _playerProgress->CurrentModelId || _carShop->SelectedModel() != _playerProgress->CurrentModelId))
        if (GiftBlock* block = Block(*_selectedModel))
            block->Deselect();
    GetObject()->SetActive(true);
}

void GiftsList::OnHideTab()
{
    GetObject()->SetActive(false);
}

} // namespace CodeBase::Garage
