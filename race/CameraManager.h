#pragma once

#include <array>
#include <string>

#include "core/CoreFwd.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/device/DeviceFwd.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

// The race camera director, reached through Managers::Cam. Ten virtual
// cameras of the scene's camera rig take turns by priority (the highest is
// live) and each switch blends in game time with the style the operation
// sets:
//
//   operation               blend              priorities afterwards
//   ToStartVcam             cut                Start 10, chase 5, Dead 4, ReviveStart 3,
//                                              Finish 2, Finish360 2, FinishLanding 2, Result 1
//   ToRaceVcam(d)           ease in-out, d     Start 1, Dead 4, ReviveStart 3, chase 10
//   ToDeadVCAM(t)           ease in-out, t     ReviveStart 3, Dead 11
//   ToFinishVCAM            ease in, 0.9 s     Finish360 12; 0.45 s later a 1.2 s flight
//                                              round the car, then ToResultVcam
//   ToResultVcam            ease in, 1.8 s     Result 20
//   ToFinishLandingVCAM     ease in-out, 1.5 s FinishLanding 15
//   ToLobbyVcam             cut                Lobby 12 (HideLobbyVcam: 1, deactivated)
//   ToReviveStartCam        ease in-out, 0     Start 1, Dead 4, chase 5, ReviveStart 10;
//                                              0.3 s later ToRaceVcam(3)
//
// A camera keeps its priority until a later operation changes it; the next
// ToStartVcam sets every race camera again and stops a finish flight still
// under way. Chase damping "on" is yaw 5.5, x and y 1.5, z 1; "off" is 0.
//
// The cameras are authored on the scene (see the fields below) and taken up
// when the director wakes; a camera the scene lacks is left out of every
// operation (and logged once), so a stripped-down scene still runs.
class CameraManager : public Engine::Component {
public:
    static constexpr int LobbyVcamPriority = 12;
    static constexpr int FinishPathPointCount = 10;
    static constexpr Engine::Vector3 DefaultStartCameraOffset{0.0f, 4.6f, -12.0f};

    // Hands the settings service (and the screen, for the field of view) to
    // the chase camera's RaceCameraSettings.
    void Construct(CodeBase::Services::Settings::ISettingsService& settingsService,
        const Engine::IDevice* device = nullptr);

    void ToStartVcam();
    // The chase camera, blended to over `duration` seconds of game time.
    void ToRaceVcam(float duration);
    // The fall camera: 8 m above the chase camera with its rotation, looking
    // at its target; blended to over `time` seconds of game time.
    void ToDeadVCAM(float time);
    // The finish flight round `carTarget` (world position); the result camera
    // waits 20 m above and 10 m behind `finishPoint`. A car position that is
    // not finite is replaced by the finish point; a finish point that is not
    // finite leaves the cameras where they are (both logged).
    void ToFinishVCAM(Engine::Vector3 finishPoint, Engine::Vector3 carTarget);
    void ToFinishLandingVCAM();
    void ToResultVcam();
    void ToLobbyVcam();
    void HideLobbyVcam();
    // The chase camera takes its next pose without damping from the old one.
    void ResetRaceCam();
    // Chase damping on (a race under way) or off.
    void SetupRaceCamTransposer(bool startRace);
    void ToReviveStartCam();

    // The main camera's transform (its object carries the music presenter
    // among its children); null when the scene has none.
    Engine::Transform* MainCamTransform() const;
    // The view the last operation asked for: "Start", "Race", "Dead",
    // "Finish", "Result", "FinishLanding", "Lobby", "ReviveStart"; "" before
    // the first.
    const std::string& CurrentView() const { return _view; }
    // The blend the last operation set.
    const Engine::CameraBlendDefinition& BlendDefinition() const { return _blendDefinition; }
    // The live chase camera (RaceVcam_3rd), or null.
    Engine::VirtualCamera* RaceVcam() const;
    bool IsFinishFlightRunning() const;

    // The finish flight's ten waypoints round a car at `target`: for i = 0..9
    // at 30 i degrees, on an ellipse of half-axes 15 m (x) and 13.5 m (z)
    // centred 2 m beyond the car along +z, rising from 2.4 m above it by
    // 0.5 m a point; the last point 5 m higher still.
    static std::array<Engine::Vector3, FinishPathPointCount> FinishPath(Engine::Vector3 target);

    // Takes up the authored cameras (done when the director wakes; again
    // after the fields were set by hand). Copies the brain's default blend,
    // retires the unused top chase camera, activates the third-person one.
    void Setup();
    void Awake() override;
    void OnDestroy() override;

    // Authored: the brain on the main camera, the ten virtual cameras, the
    // node the revive camera is placed from, the main camera's object, and a
    // development switch for filming the game from high above.
    Engine::Handle<Engine::CameraBrain> CamBrain;
    Engine::Handle<Engine::VirtualCamera> StartVcam;
    Engine::Handle<Engine::VirtualCamera> DeadVcam;
    Engine::Handle<Engine::VirtualCamera> RaceVcam_Top;
    Engine::Handle<Engine::VirtualCamera> RaceVcam_3rd;
    Engine::Handle<Engine::VirtualCamera> Finish_360Vcam;
    Engine::Handle<Engine::VirtualCamera> FinishLandingVcam;
    Engine::Handle<Engine::VirtualCamera> FinishVcam;
    Engine::Handle<Engine::VirtualCamera> ResultVcam;
    Engine::Handle<Engine::VirtualCamera> _reviveStartVcam;
    Engine::Handle<Engine::VirtualCamera> _lobbyVcam;
    Engine::Handle<Engine::Object> PlayerCarOriginTransform;
    Engine::Handle<Engine::Object> _mainCamTransform;
    bool isTestingVideo = false;
    // World offset of the start camera from its follow target.
    Engine::Vector3 _startCameraOffset = DefaultStartCameraOffset;

private:
    void SetBlend(Engine::CameraBlendStyle style, float time);
    void SetChaseDamping(bool on);
    void StopFinishFlight();

    Engine::Handle<Engine::VirtualCamera> _raceVcam;
    // The start camera is placed from this node once per race, not driven by it.
    Engine::Handle<Engine::Object> _startFollow;
    Engine::CameraBlendDefinition _blendDefinition;
    Engine::Tween _finishFlight;
    Engine::Tween _reviveDelay;
    std::string _view;
    bool _setUp = false;
};
