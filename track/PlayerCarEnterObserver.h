#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace CodeBase::Logic::Track {

// A one-shot trigger for the player's car, on an object with a trigger
// collider. When a collider whose object (or a parent of it) carries the
// player-car facade (IPlayerCarTransmitter) enters, the observer deactivates
// its own object first and then raises Entered; other colliders are
// ignored. Activate re-arms it.
class PlayerCarEnterObserver : public Engine::Component {
public:
    Engine::Event<> Entered;

    void Activate();
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace CodeBase::Logic::Track
