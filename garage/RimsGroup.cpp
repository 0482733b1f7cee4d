/*
 * Runs the shop's rims list: it builds the items, shows a clicked set on the car and sells it
 * through the buy button. SetDependencies comes first, then CreateItems, then
 * UpdateSelectedModelItems to match the list to the selected car. _items finds an item by rim id,
 * and _selectedItemId remembers the choice that BuyRims acts on. Clicking an owned set also writes
 * it to the car's record; clicking an unowned one leaves the record alone.
 */
#include "garage/RimsGroup.h"

#include <algorithm>

#include "core/CarModelData.h"
#include "core/EnumExtension.h"
#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/PlayerProgress.h"
#include "core/RimPartData.h"
#include "core/ShopStaticData.h"
#include "engine/scene/Object.h"
#include "garage/CarShop.h"

namespace CodeBase::Garage {

void RimsGroup::SetDependencies(const Services::StaticData::IStaticDataService& staticData,
    Services::PersistentProgress::IPersistentProgressService& progressService, CarShop& carShop,
    Services::Localization::ILocalizationService& localization,
    Infrastructure::AssetManagement::IAssetProvider& assets)
{
    _staticData = &staticData;
    _progressService = &progressService;
    _carShop = &carShop;
    if (BuyButton* buy = _buyButton.Get()) {
        buy->Construct([this] { BuyRims(); }, localization);
        buy->Hide();
    }
    if (PartsRow* row = _row.Get())
        row->Construct(assets);
}

void RimsGroup::CreateItems()
{
    PartsRow* row = _row.Get();
    // The list is built once; a later call with items present would otherwise add every set again.
    if (!row || !_items.empty())
        return;
    auto make = [&](Data::WheelRimId id) -> PartItem* {
        Engine::Object* object = row->AddItem();
        PartItem* item = object ? object->GetComponent<PartItem>() : nullptr;
        if (!item)
            return nullptr;
        item->Construct(static_cast<int>(id), [this](PartItem& clicked) { SelectRims(clicked); });
        _items[id] = item;
        return item;
    };
    if (PartItem* own = make(Data::WheelRimId::Default))
        own->MarkAsOwned();
    std::vector<const StaticData::RimPartData*> offered;
    // Only sets sold for coins are offered, and the Default id is left out once its item has been
    // made above.
    for (const StaticData::RimPartData& rims : _staticData->ShopData().Rims)
        if (rims.UnlockMethod == Data::UnlockMethod::Coins && !_items.contains(rims.Id))
            offered.push_back(&rims);
    // Cheapest first, with equal prices left in shop order: prices 500, 200, 500 become 200 and
    // then the two 500s as they were.
    std::stable_sort(offered.begin(), offered.end(),
        [](const auto* a, const auto* b) { return a->UnlockValue < b->UnlockValue; });
    const auto& owned = _progressService->Progress().OwnedItems.Rims;
    for (const StaticData::RimPartData* rims : offered) {
        PartItem* item = make(rims->Id);
        if (!item)
            continue;
        if (std::find(owned.begin(), owned.end(), rims->Id) != owned.end())
            item->MarkAsOwned();
        item->UpdateInfo(row->Icon(rims->Icon), Extensions::EnumExtension::GetColor(rims->Category), rims->UnlockValue,
            row->HasOwnIcon(rims->Icon));
    }
}

PartItem* RimsGroup::Item(Data::WheelRimId id) const
{
    const auto found = _items.find(id);
    return found == _items.end() ? nullptr : found->second;
}

void RimsGroup::UpdateSelectedModelItems()
{
    if (PartItem* own = Item(Data::WheelRimId::Default)) {
        // The Default item stands for whatever rims the selected model comes with, so its picture
        // and rarity are looked up again for each model.
        const StaticData::CarModelData* model = _staticData->ForCarModel(_carShop->SelectedModel());
        const StaticData::RimPartData* rims = model ? _staticData->ForRims(model->DefaultRims) : nullptr;
        PartsRow* row = _row.Get();
        // Without a model or rims record the icon is null, which keeps the old picture, and the
        // last argument is true, which leaves it untinted.
        own->UpdateInfo(row && rims ? row->Icon(rims->Icon) : nullptr,
            rims ? Extensions::EnumExtension::GetColor(rims->Category) : Engine::Color::White(), 0,
            !row || !rims || row->HasOwnIcon(rims->Icon));
        // This switches the bottom line on, so it has to come before the line is hidden below.
        own->MarkAsOwned();
        // The model's own rims carry no price and no owned line of a shop set.
        if (Engine::Image* line = own->_bottomLine.Get())
            line->GetObject()->SetActive(false);
    }
    // Goes back to the rims in the car's record, so a set that was clicked but not bought loses
    // its selection.
    SelectItem(_progressService->Progress().GetCurrentCarData().RimId);
    if (BuyButton* buy = _buyButton.Get())
        buy->Hide();
}

void RimsGroup::SelectRims(PartItem& item)
{
    const auto id = static_cast<Data::WheelRimId>(item.Id());
    SelectItem(id);
    UpdateBuyButtonFor(item);
    // The car shows the set whether or not it is owned, but only an owned one reaches the record
    // below.
    _carShop->SetRims(id);
    if (item.IsOwned())
        _progressService->Progress().GetCurrentCarData().RimId = id;
}

void RimsGroup::SelectItem(Data::WheelRimId rimId)
{
    // The old item is deselected first, so choosing the same id again still ends with it selected.
    if (PartItem* old = Item(_selectedItemId))
        old->Deselect();
    // Stored even when the list has no such item; BuyRims then finds none and does nothing.
    _selectedItemId = rimId;
    // Rims the list does not hold (changed shop data) show no selection.
    if (PartItem* item = Item(rimId))
        item->Select();
}

void RimsGroup::UpdateBuyButtonFor(const PartItem& item)
{
    BuyButton* buy = _buyButton.Get();
    if (!buy)
        return;
    if (item.IsOwned()) {
        buy->Hide();
        return;
    }
    // An unowned set shows its price even when the player is short of coins; the second argument
    // tells the button whether the money is enough.
    buy->ShowWithCoins(item.Price(), _progressService->Progress().Money.EnoughCoins(item.Price()));
}

void RimsGroup::BuyRims()
{
    PartItem* item = Item(_selectedItemId);
    if (!item || item->IsOwned())
        return;
    // A refused purchase leaves the item unowned and the buy button showing.
    if (!_carShop->PurchaseRims(_selectedItemId))
        return;
    item->MarkAsOwned();
    if (BuyButton* buy = _buyButton.Get())
        buy->Hide();
}

} // namespace CodeBase::Garage
