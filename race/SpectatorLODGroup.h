#pragma once

#include "engine/base/Event.h"
#include "engine/random/RandomFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "race/SpectatorAnimator.h"
#include "race/SpectatorCollisionObserver.h"

namespace CodeBase::Race {

// One spectator's two bodies: the cheap static one (the optimised skin) shown
// from the start, and the animated one (the ragdoll skin) it switches to for
// good once the camera comes near or a car hits it, starting a cheer.
class SpectatorLODGroup final : public Engine::Component {
public:
    // Authored.
    Engine::Handle<Engine::Object> _optimizedSkin;
    Engine::Handle<Engine::Object> _ragdollSkin;
    Engine::Handle<SpectatorAnimator> _animator;
    Engine::Handle<SpectatorCollisionObserver> _collisionObserver;

    // The generator the emotions are drawn from (the crowd's own); before
    // the first switch.
    void SetRandom(Engine::Random* random) { _random = random; }

    bool IsRagdollSkinActive() const { return _isRagdollSkinActive; }
    void ShowRagdollSkin();
    // The skins as a replay shows them (no emotion is started).
    void ShowSkins(bool optimizedVisible);

    // Listens from the first frame (the references are set after the
    // component is made) and while enabled.
    void Start() override;
    void OnEnable() override { Listen(); }
    void OnDisable() override { _collided.Reset(); }

private:
    void Listen();

    Engine::Random* _random = nullptr;
    Engine::Subscription _collided;
    bool _isRagdollSkinActive = false;
};

} // namespace CodeBase::Race
