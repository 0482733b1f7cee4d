/*
 * Uses the object's active flag as the armed state of a one-shot trigger.
 */
#include "track/PlayerCarEnterObserver.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "track/IPlayerCarTransmitter.h"

namespace CodeBase::Logic::Track {

void PlayerCarEnterObserver::Activate()
{
    GetObject()->SetActive(true);
}

void PlayerCarEnterObserver::OnTriggerEnter(Engine::Collider& other)
{
    const Engine::Object* object = other.GetObject();
    if (!object || !object->GetComponentInParent<IPlayerCarTransmitter>(true))
        return;
    // Done before the event, so a handler that calls Activate leaves the observer armed.
    GetObject()->SetActive(false);
    Entered();
}

} // namespace CodeBase::Logic::Track
