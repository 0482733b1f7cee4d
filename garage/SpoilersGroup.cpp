/*
 * Builds a row of spoiler items for the podium's model and handles trying, fitting and buying
 * them. UpdateSelectedModelItems takes the model from the car shop and rebuilds the row when
 * needed. A touch then runs SelectItem, which previews the spoiler and saves it if owned, while
 * the buy button runs BuyItem on the item last selected, known by _selectedItemId. SetDependencies
 * must come first, as it stores the services the rest read.
 */
#include "garage/SpoilersGroup.h"

#include <algorithm>
#include <set>

#include "core/CarModelData.h"
#include "core/EnumExtension.h"
#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/PlayerProgress.h"
#include "core/SpoilerPartData.h"
#include "engine/scene/Object.h"
#include "garage/CarShop.h"

namespace CodeBase::Garage {

void SpoilersGroup::SetDependencies(const Services::StaticData::IStaticDataService& staticData,
    Services::PersistentProgress::IPersistentProgressService& progressService, CarShop& carShop,
    Services::Localization::ILocalizationService& localization,
    Infrastructure::AssetManagement::IAssetProvider& assets)
{
    _staticData = &staticData;
    _progressService = &progressService;
    _carShop = &carShop;
    if (BuyButton* buy = _buyButton.Get()) {
        buy->Construct([this] { BuyItem(); }, localization);
        buy->Hide();
    }
    if (PartsRow* row = _row.Get())
        row->Construct(assets);
}

PartItem* SpoilersGroup::Item(Data::SpoilerId id) const
{
    const auto found = _items.find(id);
    return found == _items.end() ? nullptr : found->second;
}

void SpoilersGroup::UpdateSelectedModelItems()
{
    const Data::CarModelId model = _carShop->SelectedModel();
    const StaticData::CarModelData* data = _staticData->ForCarModel(model);
    if (!data || data->Spoilers.DoesNotExisted()) {
        GetObject()->SetActive(false);
        return;
    }
    GetObject()->SetActive(true);
    // Opening the tab again for the same model keeps its items; an empty map forces another build
    // even then.
    if (_carModelId != model || _items.empty()) {
        _carModelId = model;
        _selectedItemId = Data::SpoilerId::None;
        // The map points at items of the row, so both are emptied together and no old pointer can
        // be looked up.
        _items.clear();
        if (PartsRow* row = _row.Get())
            row->Clear();
        CreateItemsFor(model);
    }
    // The id comes from the current car, which need not be the model on the podium; an id without
    // an item here leaves nothing marked.
    UpdateSelectedItem(_progressService->Progress().GetCurrentCarData().SpoilerId);
    if (BuyButton* buy = _buyButton.Get())
        buy->Hide();
}

void SpoilersGroup::CreateItemsFor(Data::CarModelId modelId)
{
    PartsRow* row = _row.Get();
    const StaticData::CarModelData* data = _staticData->ForCarModel(modelId);
    if (!row || !data)
        return;
    // A model may list a spoiler twice, or list "none" itself: the set of
    // ids keeps one item each.
    std::set<Data::SpoilerId> wanted(data->Spoilers.AvailableSpoilers.begin(), data->Spoilers.AvailableSpoilers.end());
    // For a model listing A, A and B, the set becomes none, A and B: three items at most.
    wanted.insert(Data::SpoilerId::None);
    const auto& owned = _progressService->Progress().OwnedItems.Spoilers;
    auto make = [&](Data::SpoilerId id) -> PartItem* {
        Engine::Object* object = row->AddItem();
        PartItem* item = object ? object->GetComponent<PartItem>() : nullptr;
        if (!item)
            return nullptr;
        // The enum travels as an int in the item, and SelectItem casts it back.
        item->Construct(static_cast<int>(id), [this](PartItem& clicked) { SelectItem(clicked); });
        _items[id] = item;
        return item;
    };
    // "No spoiler" comes first and is free, whether or not the shop lists it.
    if (!_staticData->ForSpoiler(Data::SpoilerId::None))
        if (PartItem* none = make(Data::SpoilerId::None)) {
            none->UpdateInfo(_noSpoilerIcon, Engine::Color::White(), 0);
            none->MarkAsOwned();
        }
    for (const StaticData::SpoilerPartData* spoiler : _staticData->SpoilersByUnlockValue()) {
        // The walk follows the shop's order and the set only filters, so the model's own order has
        // no effect. The second test skips an id that already has an item.
        if (!wanted.contains(spoiler->Id) || _items.contains(spoiler->Id))
            continue;
        PartItem* item = make(spoiler->Id);
        if (!item)
            continue;
        const bool free = spoiler->UnlockMethod == Data::UnlockMethod::Non;
        if (free || std::find(owned.begin(), owned.end(), spoiler->Id) != owned.end())
            item->MarkAsOwned();
        const bool none = spoiler->Id == Data::SpoilerId::None;
        item->UpdateInfo(none ? _noSpoilerIcon : row->Icon(spoiler->Icon),
            Extensions::EnumExtension::GetColor(spoiler->Category), spoiler->UnlockValue,
            none || row->HasOwnIcon(spoiler->Icon));
    }
}

void SpoilersGroup::SelectItem(PartItem& item)
{
    const auto id = static_cast<Data::SpoilerId>(item.Id());
    UpdateSelectedItem(id);
    if (BuyButton* buy = _buyButton.Get()) {
        if (item.IsOwned())
            buy->Hide();
        else
            buy->ShowWithCoins(item.Price(), _progressService->Progress().Money.EnoughCoins(item.Price()));
    }
    // An unowned spoiler is previewed too, but only an owned one is written to the current car's
    // progress, so a mere try is not saved.
    _carShop->SetSpoiler(id);
    if (item.IsOwned())
        _progressService->Progress().GetCurrentCarData().SpoilerId = id;
}

void SpoilersGroup::UpdateSelectedItem(Data::SpoilerId id)
{
    if (PartItem* old = Item(_selectedItemId))
        old->Deselect();
    _selectedItemId = id;
    if (PartItem* item = Item(id))
        item->Select();
}

void SpoilersGroup::BuyItem()
{
    PartItem* item = Item(_selectedItemId);
    if (!item || item->IsOwned())
        return;
    // A refused purchase leaves the item unowned and the button showing, so the player can press
    // it again.
    if (!_carShop->PurchaseSpoiler(_selectedItemId))
        return;
    item->MarkAsOwned();
    if (BuyButton* buy = _buyButton.Get())
        buy->Hide();
}

} // namespace CodeBase::Garage
