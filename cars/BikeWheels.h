#pragma once

#include "cars/BikeSteering.h"
#include "cars/CarController.h"
#include "cars/VehicleWheels.h"
#include "cars/WheelColliders.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace CodeBase::Cars::Core {

// The two wheels of a motorbike. Every physics step the handlebar turns with
// the negated steering and the bike leans into the turn through the
// simulation's target tilt; bike wheels do not spin and take no rims.
class BikeWheels : public VehicleWheels {
public:
    void SetParts(
        Engine::Object* frontWheel, Engine::Object* rearWheel, WheelColliders* colliders, BikeSteering* steering);

    void Construct(CarController& carController) override;
    // [front, rear]
    std::vector<Engine::Vector3> GetWheelsLocalPositions() const override;
    Engine::Vector3 GetRearWheelLocalPosition() const override;

protected:
    void UpdateWheels() override;

private:
    Engine::Handle<Engine::Object> _frontWheel;
    Engine::Handle<Engine::Object> _rearWheel;
    Engine::Handle<WheelColliders> _wheelColliders;
    Engine::Handle<BikeSteering> _steering;
    Engine::Handle<CarController> _carController;
};

} // namespace CodeBase::Cars::Core
