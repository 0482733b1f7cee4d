#pragma once

namespace CodeBase::Cars::Core {

// The thirteen feedback hooks through which a car tells the outside world
// about its race (scores, HUD, haptics, camera). The player's car has a
// presenter that acts on them; every other car keeps NullCarPresenter.
class ICarPresenter {
public:
    virtual ~ICarPresenter() = default;
    virtual void OnDriftScored(float driftValue, float feverValue) = 0;
    virtual void OnFeverStarted() = 0;
    virtual void OnFeverStopped() = 0;
    virtual void OnFeverProgress(float percent) = 0;
    virtual void OnTrackProgress(float percent) = 0;
    virtual void OnLanded(float airTime, float heightDrop) = 0;
    virtual void OnFinishSuccess() = 0;
    virtual void OnFellInRace() = 0;
    virtual void OnPortObstacleHit() = 0;
    virtual void OnHardBlockHit() = 0;
    virtual void OnFinishPlatformLanded() = 0;
    virtual void OnImpact() = 0;
    virtual void OnEliminatedTarget() = 0;
};

} // namespace CodeBase::Cars::Core
