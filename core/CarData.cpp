/*
 * Changes an owned car's scores and parts; only a score change raises an event.
 */
#include "core/CarData.h"

#include "engine/math/Mathf.h"

namespace CodeBase::Data {

CarData::CarData(CarModelId modelId)
    : ModelId(modelId)
{
}

void CarData::AddScores(int scores)
{
    // Stops at the int limit instead of overflowing, and is stored before listeners run.
    Scores = Engine::Mathf::SaturatingAdd(Scores, scores);
    ScoresChanged();
}

void CarData::SetRims(WheelRimId rimId)
{
    RimId = rimId;
}

void CarData::SetSpoiler(Data::SpoilerId id)
{
    SpoilerId = id;
}

} // namespace CodeBase::Data
