/*
 * Shows the selected car model's body kits as a row of items and passes the player's pick to the
 * car shop. UpdateSelectedModelItems rebuilds the row when the model changes and marks the kit
 * saved in the progress; a pick on an item returns through SelectBodyKit. The map from kit id to
 * item mirrors the row, so the two are cleared together. SetDependencies must come first, because
 * the update dereferences the pointers it stores.
 */
#include "garage/BodyKitGroup.h"

#include "core/CarModelData.h"
#include "core/ILocalizationService.h"
#include "core/IPersistentProgressService.h"
#include "core/IStaticDataService.h"
#include "core/Language.h"
#include "core/PlayerProgress.h"
#include "engine/scene/Object.h"
#include "garage/CarShop.h"
#include "ui/FittedTexts.h"

namespace CodeBase::Garage {

void BodyKitGroup::SetDependencies(const Services::StaticData::IStaticDataService& staticData,
    Services::PersistentProgress::IPersistentProgressService& progressService, CarShop& carShop,
    Services::Localization::ILocalizationService& localization,
    Infrastructure::AssetManagement::IAssetProvider& assets)
{
    _staticData = &staticData;
    _progressService = &progressService;
    _localization = &localization;
    _carShop = &carShop;
    if (PartsRow* row = _row.Get())
        row->Construct(assets);
    // The previous subscription is dropped before a new one is made, so a repeated call does not
    // leave two listeners.
    _languageChanged.Reset();
    _languageChanged = localization.LanguageChanged().Subscribe([this] {
        for (auto& [id, item] : _items)
            item->SetLanguage(LanguageCode());
        // Translated texts differ in length, so they are fitted again after the change.
        UI::FittedTexts::Fit(*GetObject());
    });
}

std::string BodyKitGroup::LanguageCode() const
{
    const auto* language = _localization ? _localization->CurrentLanguage() : nullptr;
    return language ? language->Code : "en";
}

BodyKitItem* BodyKitGroup::Item(int bodyId) const
{
    const auto found = _items.find(bodyId);
    return found == _items.end() ? nullptr : found->second;
}

void BodyKitGroup::UpdateSelectedModelItems()
{
    const Data::CarModelId model = _carShop->SelectedModel();
    const StaticData::CarModelData* data = _staticData->ForCarModel(model);
    // A model without kits only hides the group. The old items stay, so going from model A to a
    // kitless B and back to A reuses A's row.
    if (!data || data->BodyKits.empty()) {
        GetObject()->SetActive(false);
        return;
    }
    GetObject()->SetActive(true);
    // The emptiness test lets the first build through even if the model equals the field's initial
    // value.
    if (_selectedModel == model && !_items.empty())
        return;
    _selectedModel = model;
    // Forgotten along with the items, since the same id may belong to a different kit of the new
    // model.
    _selectedBodyKit.reset();
    _items.clear();
    if (PartsRow* row = _row.Get())
        row->Clear();
    CreateItemsFor(model);
    // SelectItem only marks the item; SelectBodyKit would also send the saved kit to the shop as
    // if it had been picked.
    if (const Data::CarData* car = _progressService->Progress().GetCarData(model))
        SelectItem(car->BodyId);
    UI::FittedTexts::Fit(*GetObject());
}

void BodyKitGroup::CreateItemsFor(Data::CarModelId modelId)
{
    PartsRow* row = _row.Get();
    const StaticData::CarModelData* data = _staticData->ForCarModel(modelId);
    if (!row || !data)
        return;
    Data::CarData* car = _progressService->Progress().GetCarData(modelId);
    for (const StaticData::CarPartData& kit : data->BodyKits) {
        // When two kits share an id, the first one keeps the item.
        if (_items.contains(kit.Id))
            continue;
        Engine::Object* object = row->AddItem();
        BodyKitItem* item = object ? object->GetComponent<BodyKitItem>() : nullptr;
        if (!item)
            continue;
        item->Construct(car, kit, [this](int id) { SelectBodyKit(id); }, LanguageCode());
        item->Initialize(row->Icon(kit.Icon));
        _items[kit.Id] = item;
    }
}

void BodyKitGroup::SelectBodyKit(int bodyId)
{
    SelectItem(bodyId);
    _carShop->SetBodyKit(bodyId);
}

void BodyKitGroup::SelectItem(int bodyId)
{
    // Item gives null for an id without an item, so a stale or unknown id is passed over. Picking
    // the marked kit again deselects it and then selects it.
    if (_selectedBodyKit)
        if (BodyKitItem* old = Item(*_selectedBodyKit))
            old->Deselect();
    _selectedBodyKit = bodyId;
    if (BodyKitItem* item = Item(bodyId))
        item->Select();
}

} // namespace CodeBase::Garage
