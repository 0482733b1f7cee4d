#pragma once

#include "cars/ICarPresenter.h"

namespace CodeBase::Cars::Core {

// The presenter of every car that is not the player's: all hooks do nothing.
// A presenter that acts on a few hooks derives from it and overrides those.
class NullCarPresenter : public ICarPresenter {
public:
    void OnDriftScored(float, float) override { }
    void OnFeverStarted() override { }
    void OnFeverStopped() override { }
    void OnFeverProgress(float) override { }
    void OnTrackProgress(float) override { }
    void OnLanded(float, float) override { }
    void OnFinishSuccess() override { }
    void OnFellInRace() override { }
    void OnPortObstacleHit() override { }
    void OnHardBlockHit() override { }
    void OnFinishPlatformLanded() override { }
    void OnImpact() override { }
    void OnEliminatedTarget() override { }
};

} // namespace CodeBase::Cars::Core
