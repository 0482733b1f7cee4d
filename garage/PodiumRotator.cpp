#include "garage/PodiumRotator.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace CodeBase::Garage {

void PodiumRotator::Update()
{
    _platformAngles.y += AutoRotationSpeed;
    Apply();
}

void PodiumRotator::Rotate(float deltaInches)
{
    // A drag to the right turns the car's nose to the right, like a hand on
    // a turntable.
    _platformAngles.y += deltaInches * -DeltaRotationMultiplier;
    Apply();
}

void PodiumRotator::Apply()
{
    GetTransform().SetLocalEulerAngles(_platformAngles);
}

} // namespace CodeBase::Garage
