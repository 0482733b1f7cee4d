#pragma once

#include "cars/CarController.h"
#include "cars/CarFxParts.h"
#include "cars/ICarFireFx.h"
#include "cars/VehicleWheels.h"
#include "engine/base/Event.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"

namespace CodeBase::Cars::Core {

// A car model's effects around its rear axle: tyre smoke that grows with
// drifting and darkens with the fever boost, tyre fire while the boost runs,
// and a trail per wheel.
//
// The game factory constructs it when it builds a race model; the effects
// idle until the car's first race start, then every physics step turn the
// car's drift and fever values into smoke and fire, scaled by the car's
// strength (1 for the player, 0.6 for others, x 0.85 off bonus tracks) and by
// speed (full from 10 m/s). An elimination turns it into a burning wreck
// (PlayFire); the garage display model hides it.
class CarFx : public Engine::Component, public ICarFireFx {
public:
    static constexpr float RadiusOffset = 0.05f;
    static constexpr float AxisY = 0.3f;
    static constexpr float PlayerStrength = 1.0f;
    static constexpr float OpponentStrength = 0.6f;
    static constexpr float RegularTrackStrength = 0.85f; // off bonus tracks
    static constexpr float FireRampStep = 0.045f; // per frame

    Engine::Handle<VehicleWheels> _wheels;
    Engine::Handle<WheelTrails> _wheelTrails;
    Engine::Handle<TiresSmokeFx> _smokeFx;
    Engine::Handle<TiresFireFx> _fireFx;

    // The effects object of a model built in code: a child "Fx" with smoke,
    // fire and trails, the particle looks set, the wheels found in the model.
    static CarFx& CreateIn(Engine::Object& model);

    // The car must outlive the component (the model is its child).
    void Construct(CarController& car);
    void Enable() { SetEnabled(true); }
    void Hide();
    // The burning wreck: stops the per-step update and ramps smoke and fire
    // up to `strength` by 0.045 a frame from the last step's values.
    void PlayFire(float strength) override;

    float Strength() const { return _strength; }
    float SmokeValue() const { return _smokeValue; }
    float FireValue() const { return _fireValue; }
    float AxisOffsetZ() const { return _axisOffsetZ; }

    void FixedUpdate() override;

private:
    static Engine::Routine FireRamp(CarFx* self, float strength);

    Engine::RoutineRunner _routines{*this};
    Engine::Handle<CarController> _carController;
    float _axisOffsetZ = 0.5f;
    float _strength = OpponentStrength;
    float _smokeValue = 0.0f;
    float _fireValue = 0.0f;
    Engine::Subscription _startRace;
};

} // namespace CodeBase::Cars::Core
