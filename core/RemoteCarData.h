#pragma once

#include "core/CarColorId.h"
#include "core/CarModelId.h"
#include "core/CoreFwd.h"
#include "core/SpoilerId.h"

namespace CodeBase::Data {

// Exactly the look of a car (not its rims, upgrades or scores): what online
// peers exchange and what generated rivals are built from.
class RemoteCarData {
public:
    RemoteCarData() = default;
    RemoteCarData(CarModelId modelId, CarColorId colorId, int colorIndex, Data::SpoilerId spoilerId, int bodyId,
        int rimColorIndex);

    static RemoteCarData From(const CarData& carData);
    // A fresh car of the model with this look: default rims, no upgrades, no
    // scores.
    CarData ToCarData() const;

    CarModelId ModelId() const { return _modelId; }
    CarColorId ColorId() const { return _colorId; }
    int ColorIndex() const { return _colorIndex; }
    Data::SpoilerId SpoilerId() const { return _spoilerId; }
    int BodyId() const { return _bodyId; }
    int RimColorIndex() const { return _rimColorIndex; }

    bool operator==(const RemoteCarData&) const = default;

private:
    CarModelId _modelId = CarModelId::StallionOld;
    CarColorId _colorId = CarColorId::Non;
    int _colorIndex = 0;
    Data::SpoilerId _spoilerId = Data::SpoilerId::Undefined;
    int _bodyId = 0;
    int _rimColorIndex = 0;
};

} // namespace CodeBase::Data
