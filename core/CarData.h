#pragma once

#include "core/CarColorId.h"
#include "core/CarModelId.h"
#include "core/CarPerformanceData.h"
#include "core/SpoilerId.h"
#include "core/WheelRimId.h"
#include "engine/base/Event.h"

namespace CodeBase::Data {

// One car the player owns, with its look and the points earned with it.
// Saved inside the player record; the fields are the saved keys, in order.
class CarData {
public:
    CarData() = default;
    // A car just obtained: default paint, rims and spoiler, no body kit, no
    // upgrades, no scores.
    explicit CarData(CarModelId modelId);

    CarPerformanceData Performance;
    CarModelId ModelId = CarModelId::StallionOld;
    CarColorId ColorId = CarColorId::Non; // Custom selects ColorIndex
    WheelRimId RimId = WheelRimId::Default; // None: no rims
    Data::SpoilerId SpoilerId = Data::SpoilerId::Undefined; // None: no spoiler
    int ColorIndex = 0; // into the custom palette
    int RimColorIndex = 0;
    int BodyId = 0; // 0 is the stock body
    int Scores = 0; // unlocks body kits

    // Raised after Scores changed. Not saved.
    Engine::Event<> ScoresChanged;

    void AddScores(int scores);
    void SetRims(WheelRimId rimId);
    void SetSpoiler(Data::SpoilerId id);
};

} // namespace CodeBase::Data
