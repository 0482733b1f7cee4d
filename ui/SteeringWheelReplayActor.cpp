/*
 * Turns the wheel by easing its angle towards the replayed car's steering, each step building on
 * the last.
 */
#include "ui/SteeringWheelReplayActor.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace CodeBase::UI {

void SteeringWheelReplayActor::StartReplay()
{
    _angle = 0.0f;
    Apply();
}

void SteeringWheelReplayActor::PlayStateAt(int)
{
    const Cars::Core::CarController* car = _car.Get();
    // Without a car the target is zero: -46.8 degrees eases to -16.38.
    const float steering = car ? car->CaptureSimState().SteeringAmount : 0.0f;
    _angle = Step(_angle, steering);
    Apply();
}

void SteeringWheelReplayActor::Apply()
{
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, _angle});
}

} // namespace CodeBase::UI
