#pragma once

#include <memory>

#include "cars/CarsFwd.h"
#include "cars/ICarPresenter.h"
#include "cars/PlayerCarServices.h"
#include "engine/routine/Routine.h"

namespace CodeBase::Cars::Core {

// The player's car's feedback: scores, HUD, haptic pulses, camera changes and
// the "good landing" message. The car makes one in SetupPlayer through its
// presenter factory (the gameplay scene gives it the scene's services).
//
//   drift scored     score keeper
//   fever started    success pulse, perfect multiplier, HUD fever display
//   fever stopped    HUD fever display off; progress: HUD meter
//   track progress   HUD race progress bar
//   landed           only after more than 1 s in the air and a drop of more
//                    than 15 m: medium pulse, then 0.5 s later (game time),
//                    if still on the ground, "race.good_landing"
//   finish           success pulse; fell: failure pulse, fall camera in 1.5 s
//   obstacles        port obstacle and impact: medium; hard block: heavy
//   finish platform  medium pulse, finish-landing camera
//   eliminated one   success pulse
class PlayerCarPresenter final : public ICarPresenter {
public:
    static constexpr float GoodLandingMinAirTime = 1.0f; // seconds
    static constexpr float GoodLandingMinHeightDrop = 15.0f; // metres
    static constexpr float GoodLandingCheckDelay = 0.5f; // seconds
    static constexpr float FallCameraBlendSeconds = 1.5f;

    // The car must outlive the presenter (it owns it). `keepAlive` is held
    // as long as the presenter (whatever the services live in, when they
    // are made for this presenter alone).
    PlayerCarPresenter(
        CarController& car, const PlayerCarServices& services, std::shared_ptr<const void> keepAlive = nullptr);

    void OnDriftScored(float driftValue, float feverValue) override;
    void OnFeverStarted() override;
    void OnFeverStopped() override;
    void OnFeverProgress(float percent) override;
    void OnTrackProgress(float percent) override;
    void OnLanded(float airTime, float heightDrop) override;
    void OnFinishSuccess() override;
    void OnFellInRace() override;
    void OnPortObstacleHit() override;
    void OnHardBlockHit() override;
    void OnFinishPlatformLanded() override;
    void OnImpact() override;
    void OnEliminatedTarget() override;

private:
    static Engine::Routine GoodLandingCheck(CarController* car, PlayerCarServices services);

    CarController* _car;
    PlayerCarServices _services;
    std::shared_ptr<const void> _keepAlive;
};

} // namespace CodeBase::Cars::Core
