/*
 * Ties a spectator's hit to its fall: Listen subscribes to the observer, and the first hit stops
 * the animation and hands the body over to physics.
 */
#include "race/SpectatorFall.h"

namespace CodeBase::Race {

void SpectatorFall::Listen()
{
    SpectatorCollisionObserver* observer = _collisionObserver.Get();
    if (observer && !_collided.Active())
        _collided = observer->Collided.Subscribe([this] { Fall(); });
}

void SpectatorFall::Fall()
{
    if (_fallen)
        return;
    _fallen = true;
    if (SpectatorAnimator* animator = _animator.Get())
        animator->Stop();
    if (Engine::Rigidbody* body = _ragdoll.Get())
        body->SetIsKinematic(false);
}

} // namespace CodeBase::Race
