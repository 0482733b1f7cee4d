/*
 * Directs the race views by changing camera priorities and the brain's default blend. An operation
 * that shows a view records its name, sets a blend and raises one camera, lowering others where
 * they would outrank it. Two operations continue on their own through tweens: the finish flight
 * ends in the result view, and the revive view hands over to the chase. The chase camera is
 * reachable only after Setup, so Construct and ToStartVcam run it if waking has not. Cameras are
 * reached through handles, and an empty one turns its step into nothing.
 */
#include "race/CameraManager.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/base/Log.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "race/CatmullRomPath.h"
#include "race/RaceCameraSettings.h"

namespace {

using Engine::CameraBlendStyle;
using Engine::Vector3;
using Engine::VirtualCamera;

// Priorities of the start view, the one every race begins from.
constexpr int StartPriority = 10;
constexpr int ChaseParkedPriority = 5;
constexpr int DeadParkedPriority = 4;
constexpr int ReviveParkedPriority = 3;
constexpr int FinishParkedPriority = 2;
constexpr int ResultParkedPriority = 1;
// Priorities of the views that take over.
constexpr int StartRetiredPriority = 1;
// Ties with StartPriority, so ToRaceVcam also has to drop the start camera to 1.
constexpr int ChaseLivePriority = 10;
constexpr int DeadLivePriority = 11;
constexpr int FinishFlightPriority = 12;
// Above the flight's 12, so a landing view already showing stays live while the flight starts
// beneath it; the result's 20 tops both.
constexpr int FinishLandingPriority = 15;
constexpr int ResultPriority = 20;
constexpr int LobbyHiddenPriority = 1;
constexpr int ReviveLivePriority = 10;

// Chase damping while racing, in seconds of lag (heading, across, up, along).
constexpr float ChaseYawDamping = 5.5f;
constexpr float ChaseXYDamping = 1.5f;
constexpr float ChaseZDamping = 1.0f;

constexpr float DeadCameraLift = 8.0f; // metres above the chase camera
constexpr float FinishBlendSeconds = 0.9f;
constexpr float FinishFlightDelay = 0.45f;
constexpr float FinishFlightSeconds = 1.2f;
// The start and ten waypoints make ten gaps, so the path is measured in 100 pieces.
constexpr int FinishFlightResolution = 10; // measured pieces per waypoint gap
constexpr float ResultBlendSeconds = 1.8f;
constexpr float FinishLandingBlendSeconds = 1.5f;
constexpr Vector3 ResultCameraOffset{0.0f, 20.0f, -10.0f}; // from the finish point
constexpr float FinishFlightBackOff = 4.0f; // metres behind the first waypoint (-z) the flight starts
constexpr float ReviveRaceDelay = 0.3f;
constexpr float ReviveRaceBlendSeconds = 3.0f;

// The filming switch's view: high above and well behind.
constexpr Vector3 TestingVideoOffset{0.0f, 28.0f, -26.0f};
constexpr float TestingVideoFov = 66.0f;

bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void SetPriority(const Engine::Handle<VirtualCamera>& camera, int priority)
{
    if (VirtualCamera* live = camera.Get())
        live->SetPriority(priority);
}

// Switches the object and the component together, since a camera with either one off is not active
// and enabled.
void SetActive(const Engine::Handle<VirtualCamera>& camera, bool active)
{
    if (VirtualCamera* live = camera.Get()) {
        live->GetObject()->SetActive(active);
        live->SetEnabled(active);
    }
}

} // namespace

void CameraManager::Awake()
{
    Setup();
}

void CameraManager::OnDestroy()
{
    // Both tweens end by calling back into this director, so neither may go on without it.
    StopFinishFlight();
    _reviveDelay.Kill();
}

void CameraManager::Setup()
{
    _setUp = true;
    if (Engine::CameraBrain* brain = CamBrain.Get())
        _blendDefinition = brain->defaultBlend;
    SetActive(RaceVcam_Top, false);
    _raceVcam = RaceVcam_3rd;
    SetActive(_raceVcam, true);
    // The follow target is remembered and then detached, so the start camera stays where
    // ToStartVcam puts it. On a repeated Setup the camera no longer has a target, and the one
    // remembered first is kept.
    if (VirtualCamera* start = StartVcam.Get(); start && start->Follow()) {
        _startFollow = Engine::MakeHandle(start->Follow());
        start->SetFollow(nullptr);
    }
    // RaceVcam_Top is left out because no view uses it; it is only switched off above.
    const std::pair<const char*, bool> parts[] = {{"CamBrain", CamBrain.Get() != nullptr},
        {"StartVcam", StartVcam.Get() != nullptr}, {"DeadVcam", DeadVcam.Get() != nullptr},
        {"RaceVcam_3rd", RaceVcam_3rd.Get() != nullptr}, {"Finish_360Vcam", Finish_360Vcam.Get() != nullptr},
        {"FinishLandingVcam", FinishLandingVcam.Get() != nullptr}, {"FinishVcam", FinishVcam.Get() != nullptr},
        {"ResultVcam", ResultVcam.Get() != nullptr}, {"_reviveStartVcam", _reviveStartVcam.Get() != nullptr},
        {"_lobbyVcam", _lobbyVcam.Get() != nullptr}};
    std::string missing;
    for (const auto& [name, present] : parts)
        if (!present)
            missing += missing.empty() ? name : std::string(", ") + name;
    // A scene without brain, start and chase cameras counts as having no rig and gets no warning.
    if (!missing.empty() && (CamBrain.Get() || StartVcam.Get() || RaceVcam_3rd.Get()))
        Engine::Log::Warning("Camera", "The race camera rig lacks " + missing + "; those views are skipped");
}

void CameraManager::Construct(
    CodeBase::Services::Settings::ISettingsService& settingsService, const Engine::IDevice* device)
{
    if (!_setUp)
        Setup();
    if (VirtualCamera* chase = RaceVcam_3rd.Get())
        if (auto* settings = chase->GetComponent<CodeBase::Race::RaceCameraSettings>())
            settings->Construct(settingsService, device);
}

Engine::Transform* CameraManager::MainCamTransform() const
{
    Engine::Object* camera = _mainCamTransform.Get();
    return camera ? &camera->GetTransform() : nullptr;
}

VirtualCamera* CameraManager::RaceVcam() const
{
    return _raceVcam.Get();
}

void CameraManager::SetBlend(CameraBlendStyle style, float time)
{
    _blendDefinition = {style, time};
    if (Engine::CameraBrain* brain = CamBrain.Get()) {
        brain->ignoreTimeScale = false;
        brain->defaultBlend = _blendDefinition;
    }
}

void CameraManager::SetChaseDamping(bool on)
{
    VirtualCamera* chase = _raceVcam.Get();
    if (!chase)
        return;
    chase->follow.yawDamping = on ? ChaseYawDamping : 0.0f;
    chase->follow.xDamping = on ? ChaseXYDamping : 0.0f;
    chase->follow.yDamping = on ? ChaseXYDamping : 0.0f;
    chase->follow.zDamping = on ? ChaseZDamping : 0.0f;
}

bool CameraManager::IsFinishFlightRunning() const
{
    return _finishFlight.IsActive();
}

void CameraManager::StopFinishFlight()
{
    _finishFlight.Kill();
    _finishFlight = {};
}

void CameraManager::ToStartVcam()
{
    if (!_setUp)
        Setup();
    _view = "Start";
    StopFinishFlight();
    if (VirtualCamera* flyer = Finish_360Vcam.Get())
        Engine::TweenManager::For(GetWorld()).Kill(&flyer->GetTransform());
    // The fall camera is switched off, not merely parked, until ToDeadVCAM turns it on again.
    SetActive(DeadVcam, false);
    SetBlend(CameraBlendStyle::Cut, 0.0f);
    // Placed once in world axes: a target at (10, 2, 50) with the default offset (0, 4.6, -12)
    // gives (10, 6.6, 38).
    if (VirtualCamera* start = StartVcam.Get())
        if (Engine::Object* target = _startFollow.Get())
            start->GetTransform().SetPosition(target->GetTransform().Position() + _startCameraOffset);
    SetPriority(StartVcam, StartPriority);
    SetPriority(_raceVcam, ChaseParkedPriority);
    SetPriority(DeadVcam, DeadParkedPriority);
    SetPriority(_reviveStartVcam, ReviveParkedPriority);
    SetPriority(FinishVcam, FinishParkedPriority);
    SetPriority(Finish_360Vcam, FinishParkedPriority);
    SetPriority(FinishLandingVcam, FinishParkedPriority);
    SetPriority(ResultVcam, ResultParkedPriority);
    SetChaseDamping(false);
    if (isTestingVideo)
        if (VirtualCamera* chase = _raceVcam.Get()) {
            chase->follow.offset = TestingVideoOffset;
            chase->lens.fieldOfView = TestingVideoFov;
        }
}

void CameraManager::ToRaceVcam(float duration)
{
    _view = "Race";
    SetChaseDamping(true);
    SetBlend(CameraBlendStyle::EaseInOut, duration);
    SetPriority(StartVcam, StartRetiredPriority);
    // Lowers the fall view from 11 and the revive view from 10, either of which would otherwise
    // beat or tie with the chase.
    SetPriority(DeadVcam, DeadParkedPriority);
    SetPriority(_reviveStartVcam, ReviveParkedPriority);
    SetPriority(_raceVcam, ChaseLivePriority);
}

void CameraManager::ToDeadVCAM(float time)
{
    _view = "Dead";
    if (VirtualCamera* dead = DeadVcam.Get()) {
        // Takes a snapshot of the chase pose; later chase movement is not copied. Without a chase
        // camera the fall camera is shown from where it stands.
        if (VirtualCamera* chase = _raceVcam.Get()) {
            dead->SetLookAt(chase->LookAt());
            const Engine::CameraState pose = chase->State();
            dead->GetTransform().SetPositionAndRotation(pose.position + Vector3{0.0f, DeadCameraLift, 0.0f}, pose.rotation);
        }
        SetActive(DeadVcam, true);
    }
    SetBlend(CameraBlendStyle::EaseInOut, time);
    SetPriority(_reviveStartVcam, ReviveParkedPriority);
    SetPriority(DeadVcam, DeadLivePriority);
}

// Walks the ellipse in 30 degree steps. For i = 0 the point is target + (15, 2.4, 2); for i = 3,
// at 90 degrees, it is target + (0, 3.9, 15.5); for i = 9, at 270 degrees, it is target + (0,
// 11.9, -11.5), where the height is 1.9 + 0.5 * 10 plus the extra 5.
std::array<Vector3, CameraManager::FinishPathPointCount> CameraManager::FinishPath(Vector3 target)
{
    constexpr float RadiusX = 15.0f;
    constexpr float RadiusZ = RadiusX * 0.9f;
    constexpr float CentreShiftZ = 2.0f; // the ellipse's centre lies beyond the car along +z
    constexpr float BaseLift = 1.9f;
    constexpr float LiftPerPoint = 0.5f;
    constexpr float LastPointLift = 5.0f;
    constexpr float StepDegrees = 30.0f;
    std::array<Vector3, FinishPathPointCount> path{};
    for (int i = 0; i < FinishPathPointCount; ++i) {
        const double angle = static_cast<double>(StepDegrees) * i * std::numbers::pi / 180.0;
        path[static_cast<std::size_t>(i)] = {target.x + RadiusX * static_cast<float>(std::cos(angle)),
            target.y + BaseLift + LiftPerPoint * static_cast<float>(i + 1),
            target.z + CentreShiftZ + RadiusZ * static_cast<float>(std::sin(angle))};
    }
    path.back().y += LastPointLift;
    return path;
}

void CameraManager::ToFinishVCAM(Vector3 finishPoint, Vector3 carTarget)
{
    _view = "Finish";
    // A car thrown out of the simulation must not send the cameras to NaN.
    if (!IsFinite(carTarget)) {
        Engine::Log::Warning("Camera", "The finish flight got no usable car position; it circles the finish instead");
        carTarget = finishPoint;
    }
    // Tested after the car, so when both are unusable the finish point just copied into carTarget
    // is caught here, before any blend or priority changes.
    if (!IsFinite(finishPoint)) {
        Engine::Log::Warning("Camera", "The finish flight got no usable finish point; the chase camera stays");
        return;
    }
    SetBlend(CameraBlendStyle::EaseIn, FinishBlendSeconds);
    SetActive(Finish_360Vcam, true);
    SetPriority(Finish_360Vcam, FinishFlightPriority);
    const auto path = FinishPath(carTarget);
    // Placed ahead of time, so it already stands in position when ToResultVcam raises it.
    if (VirtualCamera* result = ResultVcam.Get())
        result->GetTransform().SetPosition(finishPoint + ResultCameraOffset);
    // A second finish replaces the first flight; two at once would both move the flyer and both
    // end in the result.
    StopFinishFlight();
    VirtualCamera* flyer = Finish_360Vcam.Get();
    if (!flyer)
        return;
    Engine::Transform& node = flyer->GetTransform();
    const Vector3 start = path.front() - Vector3{0.0f, 0.0f, FinishFlightBackOff};
    node.SetPosition(start);

    // The flight leaves from where the camera waits, through the ten points.
    std::vector<Vector3> points{start};
    points.insert(points.end(), path.begin(), path.end());
    auto curve = std::make_shared<CodeBase::Race::CatmullRomPath>(std::move(points), FinishFlightResolution);
    Engine::TweenManager& tweens = Engine::TweenManager::For(GetWorld());
    // The tween callbacks run on later frames, so they look up the flyer and the director through
    // handles each time instead of holding pointers.
    Engine::Handle<Engine::Object> flyerObject = flyer->GetObject()->GetHandle();
    Engine::Handle<CameraManager> self = Engine::MakeHandle(this);
    // The share runs from 0 to 1, and PointAt covers equal distances for equal shares, so uneven
    // waypoint gaps do not by themselves change the speed.
    Engine::Tween move = tweens.FromTo<float>(
        [flyerObject, curve](float share) {
            if (Engine::Object* object = flyerObject.Get())
                object->GetTransform().SetPosition(curve->PointAt(share));
        },
        0.0f, 1.0f, FinishFlightSeconds);
    Engine::Sequence flight = tweens.CreateSequence();
    flight.AppendInterval(FinishFlightDelay).Append(move).AppendCallback([self] {
        if (CameraManager* manager = self.Get())
            manager->ToResultVcam();
    });
    // The link ties the flight to both the flyer and the director; the target lets ToStartVcam
    // kill it by transform.
    flight.SetTarget(&node).SetLink([flyerObject, self] { return flyerObject.Get() && self.Get(); });
    _finishFlight = flight;
}

// Pitch and roll come from FinishVcam, or from the result camera itself if that is missing, and
// yaw is forced to 0: finish angles (35, 120, 0) become (35, 0, 0).
void CameraManager::ToResultVcam()
{
    _view = "Result";
    if (VirtualCamera* result = ResultVcam.Get()) {
        Vector3 angles = result->GetTransform().EulerAngles();
        if (VirtualCamera* finish = FinishVcam.Get())
            angles = finish->GetTransform().EulerAngles();
        angles.y = 0.0f;
        result->GetTransform().SetEulerAngles(angles);
    }
    SetBlend(CameraBlendStyle::EaseIn, ResultBlendSeconds);
    SetPriority(ResultVcam, ResultPriority);
    SetChaseDamping(false);
}

void CameraManager::ToFinishLandingVCAM()
{
    _view = "FinishLanding";
    SetBlend(CameraBlendStyle::EaseInOut, FinishLandingBlendSeconds);
    SetActive(FinishLandingVcam, true);
    SetPriority(FinishLandingVcam, FinishLandingPriority);
}

void CameraManager::ToLobbyVcam()
{
    _view = "Lobby";
    SetBlend(CameraBlendStyle::Cut, 0.0f);
    SetActive(_lobbyVcam, true);
    SetPriority(_lobbyVcam, LobbyVcamPriority);
}

// The view name and the blend stay as they were; the next highest camera takes over with whatever
// blend was last set.
void CameraManager::HideLobbyVcam()
{
    SetPriority(_lobbyVcam, LobbyHiddenPriority);
    SetActive(_lobbyVcam, false);
}

void CameraManager::ResetRaceCam()
{
    if (VirtualCamera* chase = _raceVcam.Get())
        chase->InvalidatePreviousState();
}

void CameraManager::SetupRaceCamTransposer(bool startRace)
{
    SetChaseDamping(startRace);
}

void CameraManager::ToReviveStartCam()
{
    _view = "ReviveStart";
    SetChaseDamping(false);
    // TransformPoint puts the offset in the car's own frame, so the camera stays behind a turned
    // car, whereas ToStartVcam adds it in world axes.
    if (VirtualCamera* revive = _reviveStartVcam.Get())
        if (Engine::Object* origin = PlayerCarOriginTransform.Get())
            revive->GetTransform().SetPosition(origin->GetTransform().TransformPoint(_startCameraOffset));
    SetBlend(CameraBlendStyle::EaseInOut, 0.0f);
    SetPriority(StartVcam, StartRetiredPriority);
    SetPriority(DeadVcam, DeadParkedPriority);
    SetPriority(_raceVcam, ChaseParkedPriority);
    SetPriority(_reviveStartVcam, ReviveLivePriority);
    // A repeated call starts the 0.3 s wait anew, so an earlier one cannot cut it short.
    _reviveDelay.Kill();
    Engine::Handle<CameraManager> self = Engine::MakeHandle(this);
    _reviveDelay = Engine::TweenManager::For(GetWorld())
                       .DelayedCall(ReviveRaceDelay,
                           [self] {
                               if (CameraManager* manager = self.Get())
                                   manager->ToRaceVcam(ReviveRaceBlendSeconds);
                           })
                       .SetLink(self);
}
