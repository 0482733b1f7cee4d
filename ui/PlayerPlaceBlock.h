#pragma once

#include <vector>

#include "core/CoreFwd.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/RaceFwd.h"

namespace CodeBase::UI {

// One row of the finish table: the place badge and the racer's name. The
// player's own row shows its name in the player's label (marked), a rival's
// in the opponent's label. Rows get wider towards the top of the table, so
// the podium places stand out.
//
//     row.Init(index, record, localization);  // index 0 is the winner
//     row.RefreshPlace();                      // after a language change
class PlayerPlaceBlock final : public Engine::Component {
public:
    static constexpr int PlaceNumberOffset = 1;
    // Extra width of a row in reference pixels: 55 for every row, and 20
    // more for each podium step above third.
    static constexpr float BaseWidthGain = 55.0f;
    static constexpr float PodiumWidthStep = 20.0f;
    static constexpr int PodiumRows = 3;

    // Authored parts; any may be missing.
    Engine::Handle<Engine::Object> _redLine;
    Engine::Handle<Engine::Image> PlaceBkg;
    Engine::Handle<Engine::Text> PlaceLabel;
    Engine::Handle<Engine::Text> PlayerNameLabel;
    Engine::Handle<Engine::Text> OpponentNameLabel;
    // The badge's colour by row: gold, silver, bronze, ...; the last one for
    // every later row.
    std::vector<Engine::Color> PlaceColors;

    // `id` is the row's index from 0; the record is read here and not kept.
    // The localisation service outlives the row.
    void Init(int id, const Race::DriverProgress& data, Services::Localization::ILocalizationService& localization);
    void RefreshPlace();

    int Place() const { return _place; }

private:
    Services::Localization::ILocalizationService* _localization = nullptr;
    int _place = 0;
};

} // namespace CodeBase::UI
