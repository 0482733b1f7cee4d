/*
 * Copies six look fields one by one between a full car and its compact form. A field added to the
 * look must go into the constructor, From and ToCarData alike, or the round trip loses it.
 */
#include "core/RemoteCarData.h"

#include "core/CarData.h"

namespace CodeBase::Data {

// Three parameters are plain ints, so the compiler accepts them in the wrong order.
RemoteCarData::RemoteCarData(
    CarModelId modelId, CarColorId colorId, int colorIndex, Data::SpoilerId spoilerId, int bodyId, int rimColorIndex)
    : _modelId(modelId)
    , _colorId(colorId)
    , _colorIndex(colorIndex)
    , _spoilerId(spoilerId)
    , _bodyId(bodyId)
    , _rimColorIndex(rimColorIndex)
{
}

RemoteCarData RemoteCarData::From(const CarData& carData)
{
    return RemoteCarData(
        carData.ModelId, carData.ColorId, carData.ColorIndex, carData.SpoilerId, carData.BodyId, carData.RimColorIndex);
}

CarData RemoteCarData::ToCarData() const
{
    CarData car(_modelId);
    car.ColorId = _colorId;
    car.ColorIndex = _colorIndex;
    car.SpoilerId = _spoilerId;
    car.BodyId = _bodyId;
    car.RimColorIndex = _rimColorIndex;
    return car;
}

} // namespace CodeBase::Data
