/*
 * Switches a spectator once from the optimised skin to the ragdoll skin, on a hit or a direct
 * call, and starts a cheer.
 */
#include "race/SpectatorLODGroup.h"

#include "engine/random/Random.h"

namespace CodeBase::Race {

void SpectatorLODGroup::Start()
{
    // The switch can come before Start, which must not undo it.
    if (!_isRagdollSkinActive)
        ShowSkins(true);
    Listen();
}

void SpectatorLODGroup::Listen()
{
    SpectatorCollisionObserver* observer = _collisionObserver.Get();
    // Start and OnEnable both call this; the check prevents a second subscription.
    if (observer && !_collided.Active())
        _collided = observer->Collided.Subscribe([this] { ShowRagdollSkin(); });
}

void SpectatorLODGroup::ShowSkins(bool optimizedVisible)
{
    if (Engine::Object* optimized = _optimizedSkin.Get())
        optimized->SetActive(optimizedVisible);
    if (Engine::Object* ragdoll = _ragdollSkin.Get())
        ragdoll->SetActive(!optimizedVisible);
}

void SpectatorLODGroup::ShowRagdollSkin()
{
    if (_isRagdollSkinActive)
        return;
    _isRagdollSkinActive = true;
    ShowSkins(false);
    if (SpectatorAnimator* animator = _animator.Get())
        animator->Emote(_random ? _random->Range(0, SpectatorAnimator::EmotionCount) : 0);
}

} // namespace CodeBase::Race
