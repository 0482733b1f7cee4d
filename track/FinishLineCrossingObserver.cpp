/*
 * Passes a trigger entry through a latch, a body check and the optional filter; a rejected entry
 * leaves the latch open for the next racer.
 */
#include "track/FinishLineCrossingObserver.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace CodeBase::Logic::Track {

void FinishLineCrossingObserver::OnTriggerEnter(Engine::Collider& other)
{
    if (_isCrossed)
        return;
    Engine::Rigidbody* body = other.AttachedRigidbody();
    if (!body)
        return;
    Engine::Object& racer = *body->GetObject();
    if (_isRacerInPlay && !_isRacerInPlay(racer))
        return;
    // Set before the handlers run, so an entry arriving from inside one is ignored.
    _isCrossed = true;
    Crossed.Invoke(racer);
}

} // namespace CodeBase::Logic::Track
