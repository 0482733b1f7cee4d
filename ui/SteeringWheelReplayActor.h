#pragma once

#include "cars/CarController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/IReplayable.h"

namespace CodeBase::UI {

// On the race HUD's steering wheel: while the replay plays, the wheel turns
// after the replayed player car's steering, easing 65 percent of the way to
// the car's angle each step (full right lock reads -46.8, -63.2, -68.9, ...
// degrees from the centre). It records nothing of its own.
class SteeringWheelReplayActor final : public Engine::Component, public Race::IReplayable {
public:
    static constexpr float MaxAngle = 72.0f;
    static constexpr float Follow = 0.65f; // share of the way to the car's angle per step

    // The player's car of the current race (null: the wheel stays centred).
    void SetCar(Cars::Core::CarController* car) { _car = Engine::MakeHandle(car); }
    float Angle() const { return _angle; }
    // One played step: the angle after `angle` for the car's steering (-1..1).
    static float Step(float angle, float steering) { return angle + Follow * (-MaxAngle * steering - angle); }

    void RecordState() override { }
    void StartReplay() override;
    void Initialize() override { }
    void PlayStateAt(int frame) override;
    void SetDefaults() override { }
    void OnEndRace() override { }

private:
    void Apply();

    Engine::Handle<Cars::Core::CarController> _car;
    float _angle = 0.0f;
};

} // namespace CodeBase::UI
