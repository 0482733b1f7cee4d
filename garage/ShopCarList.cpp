/*
 * Keeps one block per model on sale and turns a touch on a block into a selection, a buy button
 * state and, for an owned model, a new current car. SelectModel is the centre: it moves the mark
 * between blocks, tells the car shop which model is meant, then sets the button from the model's
 * price or unlock. A coin purchase goes to the shop and comes back through its
 * SelectedCarPurchased event, which marks the block. Construct must come before any selection, as
 * it stores the services the selection reads.
 */
#include "garage/ShopCarList.h"

#include <variant>

#include "core/CarModelData.h"
#include "core/IAssetProvider.h"
#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/PlayerProgress.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "garage/CarShop.h"
#include "ui/LocalizedLabels.h"

namespace CodeBase::Garage {

namespace {
constexpr const char* LogTag = "Garage";
}

void ShopCarList::Construct(const Services::StaticData::IStaticDataService& staticData,
    Services::PersistentProgress::IPersistentProgressService& progressService, Platform::IAdService& adService,
    CarShop& carShop, Services::Localization::ILocalizationService& localization,
    Infrastructure::AssetManagement::IAssetProvider& assets)
{
    _staticData = &staticData;
    _progressService = &progressService;
    _localization = &localization;
    _assets = &assets;
    _carShop = &carShop;
    for (const StaticData::CarModelData* model : staticData.PurchasingModelsByPrice())
        CreateModelBlock(*model);
    if (BuyButton* buy = _buyButton.Get()) {
        buy->Construct([this] { PurchaseSelectedCar(); }, localization);
        buy->Hide();
    }
    if (GetCoinsButton* coins = _getCoinsButton.Get())
        coins->Construct(progressService, adService, [this] { UpdateBuyButtonState(); }, localization);
    // OnEnable does nothing until the shop is known, so a list that is already active has to
    // subscribe here.
    if (IsActiveAndEnabled())
        OnEnable();
}

void ShopCarList::CreateModelBlock(const StaticData::CarModelData& modelData)
{
    Engine::Object* object = _assets->Instantiate(_modelBlockPrefab, GetObject());
    CarModelBlock* block = object ? object->GetComponent<CarModelBlock>() : nullptr;
    // A failed block enters neither the map nor the order; Block then gives null for that model,
    // which its callers check for.
    if (!block) {
        Engine::Log::Error(LogTag, "the car block template " + _modelBlockPrefab + " has no CarModelBlock");
        return;
    }
    Engine::SpritePtr icon = modelData.ModelIcon.empty() ? nullptr : _assets->Load<Engine::Sprite>(modelData.ModelIcon);
    block->Construct(modelData, _progressService->Progress().ModelExisted(modelData.CarModel), icon, *_localization,
        [this](Data::CarModelId id) { SelectModel(id); });
    UI::LocalizedLabels::Bind(*object, *_localization);
    _modelBlocks[modelData.CarModel] = block;
    _blockOrder.push_back(block);
}

void ShopCarList::BindTrials(std::function<bool()> trialsUnlocked, std::function<void(Data::CarModelId)> openChallengeOf)
{
    _trialsUnlocked = std::move(trialsUnlocked);
    _openChallengeOf = std::move(openChallengeOf);
}

void ShopCarList::BindFx(UI::IFxService* fx)
{
    if (GetCoinsButton* coins = _getCoinsButton.Get())
        coins->BindFx(fx);
}

void ShopCarList::Start()
{
    if (_pagesBuilt)
        return;
    _pagesBuilt = true;
    std::vector<Engine::Object*> blocks;
    for (CarModelBlock* block : _blockOrder)
        blocks.push_back(block->GetObject());
    if (ModelPages* pages = _modelPages.Get())
        pages->Construct(blocks);
    // A model selected before Start had no built pages to turn, so its page is shown now.
    if (_selected)
        if (ModelPages* pages = _modelPages.Get())
            if (CarModelBlock* block = Block(*_selected))
                pages->ShowPageOf(block->GetObject(), true);
}

void ShopCarList::OnEnable()
{
    if (!_carShop)
        return;
    // Dropping the old subscription first keeps a second call, as from Construct, from handling
    // one purchase twice.
    _purchased.Reset();
    _purchased = _carShop->SelectedCarPurchased.Subscribe([this] { OnSelectedCarPurchased(); });
}

CarModelBlock* ShopCarList::Block(Data::CarModelId modelId) const
{
    const auto found = _modelBlocks.find(modelId);
    return found == _modelBlocks.end() ? nullptr : found->second;
}

// Catches up from the saved progress with cars gained while the list was disabled, when OnDisable
// has dropped the purchase event. It adds marks and never removes one.
void ShopCarList::UpdateOwnedCarBlocks()
{
    const Data::PlayerProgress& progress = _progressService->Progress();
    for (CarModelBlock* block : _blockOrder) {
        if (progress.ModelExisted(block->ModelId())) {
            block->MarkAsPurchased();
            Engine::Log::Info(LogTag, std::string("Owned car: ") + std::string(Data::ToString(block->ModelId())));
        }
    }
    Engine::Log::Info(LogTag, "Update model blocks");
}

void ShopCarList::SelectCurrentModel()
{
    SelectModel(_progressService->Progress().CurrentModelId);
}

void ShopCarList::SelectModel(Data::CarModelId modelId)
{
    const StaticData::CarModelData* model = _staticData->ForCarModel(modelId);
    if (!model)
        return;
    if (ShopHeader* header = _shopHeader.Get())
        header->UpdateModelCategory(model->Category, model->CategoryColor());
    // _selected is empty before the first selection while _selectedModel already holds a default,
    // so only _selected tells whether there is an old block to clear.
    if (_selected)
        if (CarModelBlock* old = Block(*_selected))
            old->Deselect();
    _selected = modelId;
    _selectedModel = modelId;
    if (CarModelBlock* block = Block(modelId)) {
        block->Select();
        if (ModelPages* pages = _modelPages.Get())
            pages->ShowPageOf(block->GetObject());
    }
    // The shop must hold the new model before the button is set, because SelectAsCurrentCar,
    // called from there for an owned car, takes no id.
    _carShop->SelectModel(modelId);
    UpdateBuyButton(*model);
}

void ShopCarList::UpdateBuyButton(const StaticData::CarModelData& model)
{
    BuyButton* buy = _buyButton.Get();
    Data::PlayerProgress& progress = _progressService->Progress();
    if (progress.ModelExisted(model.CarModel)) {
        if (buy)
            buy->Hide();
        if (progress.CurrentModelId != model.CarModel)
            _carShop->SelectAsCurrentCar();
        return;
    }
    if (!buy)
        return;
    if (const auto* coins = std::get_if<StaticData::CoinsPrice>(&model.Obtain))
        buy->ShowWithCoins(coins->Value, progress.Money.EnoughCoins(coins->Value));
    else if (std::holds_alternative<StaticData::ChallengeUnlock>(model.Obtain))
        buy->ShowWithKey("garage.get", _trialsUnlocked && _trialsUnlocked());
}

// Leaves showing and hiding alone, so it may run with the button hidden. A challenge car is passed
// over because its button does not depend on coins.
void ShopCarList::UpdateBuyButtonState()
{
    const StaticData::CarModelData* model = _staticData->ForCarModel(_selectedModel);
    BuyButton* buy = _buyButton.Get();
    if (!model || !buy || model->Gift)
        return;
    if (const auto* coins = std::get_if<StaticData::CoinsPrice>(&model->Obtain))
        buy->SetInteractable(_progressService->Progress().Money.EnoughCoins(coins->Value));
}

void ShopCarList::PurchaseSelectedCar()
{
    const StaticData::CarModelData* model = _staticData->ForCarModel(_selectedModel);
    if (!model)
        return;
    if (std::holds_alternative<StaticData::ChallengeUnlock>(model->Obtain)) {
        if (_openChallengeOf)
            _openChallengeOf(_selectedModel);
        return;
    }
    // Block and button stay as they are until the shop raises its event, so a purchase that raises
    // none changes nothing here.
    _carShop->PurchaseSelectedCar();
}

void ShopCarList::OnSelectedCarPurchased()
{
    if (CarModelBlock* block = Block(_selectedModel))
        block->MarkAsPurchased();
    if (BuyButton* buy = _buyButton.Get())
        buy->Hide();
}

void ShopCarList::OnOpenTab()
{
    const Data::CarModelId current = _progressService->Progress().CurrentModelId;
    // The mark goes only when the model is neither the current car nor the shop's choice: with A
    // marked, B current and C in the shop, A loses it. If the shop still holds A, the mark and the
    // buy button stay.
    if (_selected && _selectedModel != current && _selectedModel != _carShop->SelectedModel()) {
        if (CarModelBlock* block = Block(_selectedModel))
            block->Deselect();
        if (BuyButton* buy = _buyButton.Get())
            buy->Hide();
    }
    GetObject()->SetActive(true);
}

void ShopCarList::OnHideTab()
{
    GetObject()->SetActive(false);
}

} // namespace CodeBase::Garage
