#include "core/CarData.h"

namespace CodeBase::Data {

CarData::CarData(CarModelId modelId)
    : ModelId(modelId)
{
}

void CarData::AddScores(int scores)
{
    Scores += scores;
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
