/*
 * Fills the finish screen from a race result: verdict text, buttons, cup and one row per driver.
 * Show stores the result, discards the previous visit's rows, builds new ones through the
 * instantiator and activates the object last. RefreshTexts works from the stored result and the
 * rows still alive, so a language change needs no driver records. Construct must run first, since
 * each row is given the localization service.
 */
#include "ui/MultiplayerFinishBlock.h"

#include "core/ILocalizationService.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "ui/GameTextKeys.h"

namespace CodeBase::UI {

void MultiplayerFinishBlock::Construct(
    Services::Localization::ILocalizationService& localization, Instantiator instantiate)
{
    _localization = &localization;
    _instantiate = std::move(instantiate);
}

void MultiplayerFinishBlock::Show(bool isWin, int finishPlace, const std::vector<const Race::DriverProgress*>& drivers)
{
    _isWin = isWin;
    _finishPlace = finishPlace;
    ShowMessage();

    SetActive(NextRaceButton, isWin);
    SetActive(RestartButton, !isWin);
    SetActive(SkipRaceButton, false);
    SetActive(CupIcon, isWin);

    ClearTable();
    Engine::Object* table = TableTransform.Get() ? TableTransform.Get() : GetObject();
    // The scale is set on every visit, so a table shrunk for five drivers returns to 1.0 for four.
    // The size counts null entries too.
    const float scale = drivers.size() == CrowdedTableDrivers ? CrowdedTableScale : 1.0f;
    table->GetTransform().SetLocalScale({scale, scale, 1.0f});
    int id = 0;
    for (const Race::DriverProgress* driver : drivers) {
        if (!driver)
            continue;
        Engine::Object* object = _instantiate ? _instantiate(PlaceBlockPrefab, *table) : nullptr;
        auto* row = object ? object->GetComponent<PlayerPlaceBlock>() : nullptr;
        if (!row) {
            Engine::Log::Error(
                "UI", "The finish table's row template " + PlaceBlockPrefab + " has no PlayerPlaceBlock");
            // An object without the row component would stay in the table as a stray, so it is
            // destroyed. The loop then stops, because the remaining drivers would use the same
            // template.
            if (object)
                object->GetWorld().Destroy(object);
            break;
        }
        // The id advances only for rows that are built, so a null entry leaves no gap: A, null, B
        // get ids 0 and 1.
        row->Init(id++, *driver, *_localization);
        _placeBlocks.push_back(Engine::MakeHandle(row));
    }
    GetObject()->SetActive(true);
}

void MultiplayerFinishBlock::Hide()
{
    GetObject()->SetActive(false);
}

void MultiplayerFinishBlock::RefreshTexts()
{
    ShowMessage();
    for (const auto& block : _placeBlocks)
        if (PlayerPlaceBlock* row = block.Get())
            row->RefreshPlace();
}

void MultiplayerFinishBlock::ShowMessage()
{
    Engine::Text* label = MessageLabel.Get();
    if (!label || !_localization)
        return;
    if (_isWin) {
        label->SetText(Engine::Format(WinFormat, _localization->Translate(GameTextKeys::ResultsYouWin)));
        return;
    }
    // The place is translated on its own first, then inserted into the translated verdict
    // sentence.
    const std::string place = _localization->Translate(GameTextKeys::PlaceOf(_finishPlace), _finishPlace);
    label->SetText(Engine::Format(LoseFormat, _localization->Translate(GameTextKeys::ResultsYouPlaced, place),
        _localization->Translate(GameTextKeys::ResultsTryAgain)));
}

void MultiplayerFinishBlock::ClearTable()
{
    // A row may already have been destroyed elsewhere; its handle then yields null and is just
    // dropped from the list.
    for (const auto& block : _placeBlocks)
        if (PlayerPlaceBlock* row = block.Get()) {
            // Out of the table's layout at once; freed at the end of the frame.
            row->GetObject()->SetActive(false);
            row->GetObject()->GetWorld().Destroy(row->GetObject());
        }
    _placeBlocks.clear();
}

} // namespace CodeBase::UI
