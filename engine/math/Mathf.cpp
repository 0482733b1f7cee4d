#include "engine/math/Mathf.h"

namespace Engine::Mathf {

float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime)
{
    // A zero-length frame would divide by zero in the overshoot fix-up below
    // and leave NaN in the caller's velocity; nothing moves in no time anyway.
    if (!(deltaTime > 0.0f))
        return current;

    // Critically damped spring integrated with the usual Padé approximation
    // of exp(-omega * dt).
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never pass the target: land on it and stop.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(
    float current, float target, float& currentVelocity, float smoothTime, float maxSpeed, float deltaTime)
{
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace Engine::Mathf
