#pragma once

#include "cars/CarController.h"
#include "cars/CarsFwd.h"
#include "engine/base/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace CodeBase::Cars::Core {

// The player's engine as the car sound hears it: each rendered frame it
// turns the car's speed and fever value into an rpm and a throttle flag for
// the engine synthesiser.
//
// Per race: neutral and silent until the car's OnStartEngine, then a warm-up
// (rpm follows the warm-up curve over about 50 frames), first gear, and
// gears 1 to 3 climb by speed x ratio per frame; at 6000 rpm a shift drops
// the rpm by 2500 + 2500 / ratio in steps of 260 a frame with the throttle
// closed. In gear 4 the rpm eases (0.2 a frame) towards
// clamp01(fever x 0.08 + speed / 33) x 6700. The car's Finished closes the
// throttle: gear 4 then sinks 15 rpm a frame to 1000.
class CarEngineModel : public Engine::Component {
public:
    static constexpr float MaxCarSpeed = 33.0f; // m/s
    static constexpr float ShiftThreshold = 6000.0f; // rpm
    static constexpr float ShiftReduceRpm = 2500.0f;
    static constexpr float MaxRpm = 6700.0f;
    static constexpr float WarmUpStep = 0.02f; // curve progress per frame
    static constexpr float ShiftDropPerFrame = 260.0f; // rpm
    static constexpr float KeepSpeedEase = 0.2f;
    static constexpr float CoastDropPerFrame = 15.0f; // rpm
    static constexpr float CoastFloorRpm = 1000.0f;

    // Warm-up rpm as a fraction of MaxRpm over progress 0..1 (authored): the
    // starter catches, the engine blips to about 3000 rpm and settles.
    Engine::AnimationCurve _warmEngineCurve{{0.0f, 0.0f}, {0.35f, 0.45f}, {1.0f, 0.2f}};

    // Both must outlive the component.
    void Construct(CarTransmissionModel& transmission, CarController& car);

    float Rpm() const { return _rpm; }
    bool ThrottleOpen() const { return _throttleOpen; }
    bool ThrottleClosed() const { return !_throttleOpen; }
    // Rpm 0, throttle closed (the hub also puts the gearbox in neutral).
    void Reset();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe();
    void StartEngine();
    static Engine::Routine WarmUp(CarEngineModel* self);
    static Engine::Routine Shift(CarEngineModel* self);

    Engine::RoutineRunner _routines{*this};
    CarTransmissionModel* _transmission = nullptr;
    Engine::Handle<CarController> _car;
    float _rpm = 0.0f;
    bool _throttleOpen = false;
    Engine::SubscriptionBag _carEvents;
};

} // namespace CodeBase::Cars::Core
