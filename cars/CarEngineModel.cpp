/*
 * Moves the rpm either in Update or in a routine that runs over several frames, with the gear and
 * _throttleOpen deciding which. The car's events open and close the throttle, WarmUp leads out of
 * neutral, and Shift takes over between gears.
 */
#include "cars/CarEngineModel.h"

#include "cars/CarController.h"
#include "cars/CarTransmissionModel.h"
#include "engine/math/Mathf.h"

namespace CodeBase::Cars::Core {

// Works in either order with enabling: OnEnable before this finds no car and subscribes to
// nothing.
void CarEngineModel::Construct(CarTransmissionModel& transmission, CarController& car)
{
    _transmission = &transmission;
    _car = Engine::MakeHandle(&car);
    if (IsActiveAndEnabled())
        Subscribe();
}

void CarEngineModel::Reset()
{
    // Stopped first, so a half-finished warm-up or shift cannot change the rpm afterwards.
    _routines.StopAll();
    _rpm = 0.0f;
    _throttleOpen = false;
}

void CarEngineModel::OnEnable()
{
    Subscribe();
}

void CarEngineModel::OnDisable()
{
    _carEvents.Clear();
}

void CarEngineModel::Subscribe()
{
    // Clearing makes a repeated call harmless; doubled handlers would start two warm-ups.
    _carEvents.Clear();
    CarController* car = _car.Get();
    if (!car)
        return;
    _carEvents += car->OnStartEngine.Subscribe([this] { StartEngine(); });
    _carEvents += car->Finished.Subscribe([this] { _throttleOpen = false; });
}

void CarEngineModel::StartEngine()
{
    _throttleOpen = true;
    _routines.Start(WarmUp(this));
}

Engine::Routine CarEngineModel::WarmUp(CarEngineModel* self)
{
    // Progress adds up in single precision, as the frames count it.
    for (float p = 0.0f; p < 1.0f; p += WarmUpStep) {
        self->_rpm = self->_warmEngineCurve.Evaluate(p) * MaxRpm;
        co_await Engine::WaitForFrame();
    }
    if (self->_transmission && self->_transmission->IsNeutralGear())
        self->_transmission->ShiftUp(); // into first: silent
}

void CarEngineModel::Update()
{
    const CarController* car = _car.Get();
    if (!_transmission || !car)
        return;
    const int gear = _transmission->Gear();
    // In neutral the rpm belongs to WarmUp.
    if (gear == 0)
        return;
    const float speed = car->CurrentSpeed();
    if (gear <= 3) {
        if (!_throttleOpen)
            return;
        if (_rpm >= ShiftThreshold)
            _routines.Start(Shift(this));
        else
            _rpm += _transmission->GetAcceleration(speed);
        return;
    }
    if (_throttleOpen) {
        // With fever 1 and speed 16.5 the target is 0.58 x 6700 = 3886, so 3000 rpm rises by
        // 177.2.
        const float target = Engine::Mathf::Clamp01(car->FeverValue() * 0.08f + speed / MaxCarSpeed) * MaxRpm;
        _rpm += (target - _rpm) * KeepSpeedEase;
    } else if (_rpm > CoastFloorRpm) {
        _rpm -= CoastDropPerFrame;
    }
}

Engine::Routine CarEngineModel::Shift(CarEngineModel* self)
{
    CarTransmissionModel& gearbox = *self->_transmission;
    // Uses the ratio of the gear being left, so it comes before ShiftUp. From 6000 rpm with ratio
    // 2 the target is 2250; 15 drops end at 2100.
    const float target = self->_rpm - ShiftReduceRpm - ShiftReduceRpm / gearbox.GearRatio();
    // Closed at once, so the accelerate step cannot start a second shift.
    self->_throttleOpen = false;
    gearbox.ShiftUp();
    while (self->_rpm > target) {
        self->_rpm -= ShiftDropPerFrame;
        co_await Engine::WaitForFrame();
    }
    self->_throttleOpen = true;
}

} // namespace CodeBase::Cars::Core
