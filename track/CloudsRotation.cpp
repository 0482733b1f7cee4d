/*
 * Adds a small yaw to the object's current local rotation on each update; speed 10 gives 0.15
 * degrees a frame.
 */
#include "track/CloudsRotation.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Object.h"

namespace CodeBase::Logic::Track {

void CloudsRotation::Update()
{
    Engine::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * Engine::Quaternion::Euler(0.0f, _speed * Smooth, 0.0f));
}

} // namespace CodeBase::Logic::Track
