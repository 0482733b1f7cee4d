#pragma once

#include <vector>

#include "cars/CarController.h"
#include "cars/VehicleWheels.h"
#include "cars/Wheel.h"
#include "cars/WheelColliders.h"
#include "engine/math/Color.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// The wheel set of a four-wheeled model. The template holds the two left
// wheels; Setup mirrors them to the right, so the list is front left, front
// right, rear left, rear right. In a race the wheels spin with the car's
// speed (2 x speed degrees per step at the rear, half that at the front) and
// the front ones turn to the angle between heading and body.
class CarWheels : public VehicleWheels {
public:
    static constexpr float RotationSpeedScale = 2.0f;
    static constexpr float MaxSteeringAngle = 75.0f;

    // --- authored ------------------------------------------------------------------
    void SetParts(Wheel* frontLeft, Wheel* rearLeft, WheelColliders* colliders);

    // --- VehicleWheels ---------------------------------------------------------------
    // Stores the car, builds the list, moves the brakes onto the wheels,
    // creates the colliders and swaps the rims to their impostors.
    void Construct(CarController& carController) override;
    // Mounts a new instance of the rims on each wheel, in the last rim colour.
    void SetRims(const Engine::Template& rimPrefab) override;
    void SetRimsColor(const Engine::Color& color) override;
    // Axles to zero, then the front and the rear wheel mirrored. A second
    // call changes nothing.
    void Setup() override;
    std::vector<Engine::Vector3> GetWheelsLocalPositions() const override;
    Engine::Vector3 GetRearWheelLocalPosition() const override;

    // Body kits push the wheels outward (metres, per axle); after Setup all
    // four move, before it only the two authored ones.
    void ShiftWheels(float frontOffset, float rearOffset);

    const std::vector<Engine::Handle<Wheel>>& Wheels() const { return _wheels; }
    const Engine::Color& RimsColor() const { return _rimsColor; }

protected:
    void UpdateWheels() override;

private:
    void MirrorWheel(Wheel& leftWheel);

    Engine::Handle<Wheel> _frontWheel;
    Engine::Handle<Wheel> _rearWheel;
    Engine::Handle<WheelColliders> _wheelColliders;
    std::vector<Engine::Handle<Wheel>> _wheels;
    Engine::Handle<CarController> _carController;
    Engine::Color _rimsColor = Engine::Color::White();
};

} // namespace CodeBase::Cars::Core
