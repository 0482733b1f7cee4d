/*
 * Sets the container's local rotation outright on each call, so turns never add up; without a
 * container it does nothing.
 */
#include "cars/BikeSteering.h"

#include "engine/math/Quaternion.h"

namespace CodeBase::Cars::Core {

void BikeSteering::Rotate(float steering)
{
    if (Engine::Object* container = _container.Get())
        container->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, steering * MaxAngle, 0.0f));
}

} // namespace CodeBase::Cars::Core
