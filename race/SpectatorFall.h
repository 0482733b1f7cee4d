#pragma once

#include "engine/base/Event.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "race/SpectatorAnimator.h"
#include "race/SpectatorCollisionObserver.h"

namespace CodeBase::Race {

// A spectator knocked over: on the hit the cheering stops and the body, held
// kinematic until then, falls under physics with the push it was given.
class SpectatorFall final : public Engine::Component {
public:
    // Authored.
    Engine::Handle<SpectatorCollisionObserver> _collisionObserver;
    Engine::Handle<SpectatorAnimator> _animator;
    Engine::Handle<Engine::Rigidbody> _ragdoll;

    bool HasFallen() const { return _fallen; }

    // Listens from the first frame (the references are set after the
    // component is made) and while enabled.
    void Start() override { Listen(); }
    void OnEnable() override { Listen(); }
    void OnDisable() override { _collided.Reset(); }

private:
    void Listen();
    void Fall();

    Engine::Subscription _collided;
    bool _fallen = false;
};

} // namespace CodeBase::Race
