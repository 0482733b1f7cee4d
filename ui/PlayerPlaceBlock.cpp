/*
 * Fills one table row from its index and a racer's record: badge colour, place text, one of two
 * name labels and a wider rectangle. RefreshPlace writes nothing until Init has stored the
 * localisation. Init adds to the current width, so it belongs once per row.
 */
#include "ui/PlayerPlaceBlock.h"

#include <algorithm>

#include "core/ILocalizationService.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "race/DriverProgress.h"
#include "ui/GameTextKeys.h"

namespace CodeBase::UI {

void PlayerPlaceBlock::Init(
    int id, const Race::DriverProgress& data, Services::Localization::ILocalizationService& localization)
{
    _localization = &localization;
    _place = id + PlaceNumberOffset;
    // The index is clamped to the last colour: with four colours, row index 6 takes colour 3. An
    // empty list is skipped because the upper bound would be -1.
    if (Engine::Image* bkg = PlaceBkg.Get(); bkg && !PlaceColors.empty())
        bkg->SetColor(
            PlaceColors[static_cast<std::size_t>(std::clamp(id, 0, static_cast<int>(PlaceColors.size()) - 1))]);
    RefreshPlace();
    if (Engine::Object* line = _redLine.Get())
        line->SetActive(false);

    Engine::Text* shown = data.IsPlayer() ? PlayerNameLabel.Get() : OpponentNameLabel.Get();
    Engine::Text* hidden = data.IsPlayer() ? OpponentNameLabel.Get() : PlayerNameLabel.Get();
    if (hidden)
        hidden->GetObject()->SetActive(false);
    if (shown) {
        shown->GetObject()->SetActive(true);
        shown->SetText(data.GetUserName(false));
    }

    if (auto* rect = GetObject()->GetComponent<Engine::RectTransform>()) {
        // Index 0 gains 3 * 20 + 55 = 115, index 1 gains 95, index 2 gains 75, and later rows 55.
        const float gain
            = static_cast<float>(std::clamp(PodiumRows - id, 0, PodiumRows)) * PodiumWidthStep + BaseWidthGain;
        Engine::Vector2 size = rect->SizeDelta();
        size.x += gain;
        rect->SetSizeDelta(size);
    }
}

void PlayerPlaceBlock::RefreshPlace()
{
    Engine::Text* label = PlaceLabel.Get();
    if (!label || !_localization)
        return;
    label->SetText(_localization->Translate(GameTextKeys::PlaceOf(_place), _place));
}

} // namespace CodeBase::UI
