#pragma once

#include <vector>

#include "cars/CarBodyKit.h"
#include "cars/CarPaint.h"
#include "cars/CarSpoiler.h"
#include "cars/CarWheels.h"
#include "core/CarColor.h"
#include "core/CarData.h"
#include "core/SpoilerId.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// A model's alternative body kits and spoilers: shows the chosen one of each,
// moves the wheels to where the chosen kit wants them and paints the body
// (unless the model keeps its authored look). The index of a kit in the list
// is the body id of the car record and of the model's catalogue entry.
class CarBody : public Engine::Component {
public:
    // --- authored ---------------------------------------------------------------------
    void SetParts(CarWheels* wheels, CarPaint* paint, std::vector<CarBodyKit*> bodyKits,
        std::vector<CarSpoiler*> spoilers, bool uniqueModel);
    // The model's stock spoiler (None when it has none).
    Data::SpoilerId DefaultSpoiler = Data::SpoilerId::None;
    bool IsUniqueModel() const { return _uniqueModel; }

    // --- set-up -------------------------------------------------------------------------
    // SetPaintColor, then SetBodyKit(BodyId), then TrySetSpoiler(SpoilerId).
    void Setup(const Data::CarData& carData, const StaticData::CarColor& carColor);
    void SetPaintColor(const StaticData::CarColor& carColor);
    // Shows kit bodyId (kit 0 for an id out of range), hides the others and
    // shifts the wheels by its offsets. Without kits nothing happens.
    void SetBodyKit(int bodyId);
    // Shows every spoiler with that id and hides the rest (None hides all).
    void TrySetSpoiler(Data::SpoilerId id);
    // For race models after Setup: destroys every kit and spoiler not shown
    // and forgets them all, so later SetBodyKit calls do nothing.
    void RemoveUnusedParts();

    int BodiesCount() const { return static_cast<int>(_bodyKits.size()); }
    // Shown kit index (-1 before the first SetBodyKit).
    int CurrentBodyKit() const { return _currentKit; }
    std::vector<CarSpoiler*> Spoilers() const;
    std::vector<CarBodyKit*> BodyKits() const;
    CarWheels* Wheels() const { return _carWheels.Get(); }
    CarPaint* Paint() const { return _carPaint.Get(); }

private:
    bool _uniqueModel = false;
    Engine::Handle<CarWheels> _carWheels;
    Engine::Handle<CarPaint> _carPaint;
    std::vector<Engine::Handle<CarBodyKit>> _bodyKits;
    std::vector<Engine::Handle<CarSpoiler>> _spoilers;
    int _currentKit = -1;
};

} // namespace CodeBase::Cars::Core
