/*
 * Turns a physics contact into a single Collided event; a contact with the road or one too weak
 * leaves it armed for the next.
 */
#include "race/SpectatorCollisionObserver.h"

#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

namespace CodeBase::Race {

void SpectatorCollisionObserver::OnCollisionEnter(const Engine::Collision& collision)
{
    if (!_armed)
        return;
    if (collision.object && collision.object->CompareTag(RoadTag))
        return;
    if (collision.impulse.Magnitude() < CollisionThreshold)
        return;
    _armed = false;
    Collided.Invoke();
}

} // namespace CodeBase::Race
