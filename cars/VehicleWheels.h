#pragma once

#include <vector>

#include "cars/CarsFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace CodeBase::Cars::Core {

// The wheel set every car model carries: CarWheels for four wheels (the
// template holds the two left ones and the set mirrors them), BikeWheels for
// motorbikes. Wheel positions are in the model's local space, metres.
class VehicleWheels : public Engine::Component {
public:
    // Builds the set for a race car.
    virtual void Construct(CarController& carController) = 0;
    // Mounts new rims (display models); nothing by default.
    virtual void SetRims(const Engine::Template& rimPrefab) { (void)rimPrefab; }
    virtual void SetRimsColor(const Engine::Color& color) { (void)color; }
    // Builds the wheel list without a car (display models); nothing by default.
    virtual void Setup() { }
    virtual std::vector<Engine::Vector3> GetWheelsLocalPositions() const = 0;
    virtual Engine::Vector3 GetRearWheelLocalPosition() const = 0;

    void FixedUpdate() final { UpdateWheels(); }

protected:
    // Every physics step while enabled.
    virtual void UpdateWheels() = 0;
};

} // namespace CodeBase::Cars::Core
