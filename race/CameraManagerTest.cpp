// The race camera director over the camera rig: which camera is live after
// each operation, the blends it sets, and the finish flight in game time.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "core/ISettingsService.h"
#include "core/PlayerGameSettings.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/device/NullDevice.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "race/CameraManager.h"
#include "race/CatmullRomPath.h"
#include "race/RaceCameraSettings.h"

namespace {

using Engine::CameraBlendStyle;
using Engine::Vector3;
using Engine::VirtualCamera;
using Priorities = std::map<std::string, int>;

// A scene with the ten race cameras, the brain on the main camera and the
// car's anchor nodes.
struct CameraRig : ::testing::Test {
    Engine::World world;
    Engine::CameraBrain* brain = nullptr;
    Engine::Object* car = nullptr;
    Engine::Object* origin = nullptr;
    CameraManager* cam = nullptr;
    std::map<std::string, VirtualCamera*> cameras;

    CameraRig()
    {
        Engine::Object* main = world.CreateObject("Main Camera");
        main->AddComponent<Engine::Camera>();
        brain = &main->AddComponent<Engine::CameraBrain>();
        car = world.CreateObject("Car Target");
        car->GetTransform().SetPosition({10.0f, 2.0f, 50.0f});
        // A node apart from the chase target, so a test can move the start camera's anchor without
        // moving the car target.
        origin = world.CreateObject("Car Origin");
        origin->GetTransform().SetPosition({10.0f, 2.0f, 50.0f});
        cam = &world.CreateObject("Managers")->AddComponent<CameraManager>();
        const char* names[] = {"Start", "Dead", "Top", "Chase", "Finish360", "FinishLanding", "Finish", "Result",
            "ReviveStart", "Lobby"};
        for (const char* name : names)
            cameras[name] = &world.CreateObject(name)->AddComponent<VirtualCamera>();
        cameras["Start"]->SetFollow(origin);
        cameras["Chase"]->SetFollow(car);
        cameras["Chase"]->SetLookAt(car);
        // A pitch and a yaw that differ from zero, so the result test can show the pitch taken
        // over and the yaw dropped.
        cameras["Finish"]->GetTransform().SetEulerAngles({35.0f, 120.0f, 0.0f});
        cam->CamBrain = Engine::MakeHandle(brain);
        cam->StartVcam = Handle("Start");
        cam->DeadVcam = Handle("Dead");
        cam->RaceVcam_Top = Handle("Top");
        cam->RaceVcam_3rd = Handle("Chase");
        cam->Finish_360Vcam = Handle("Finish360");
        cam->FinishLandingVcam = Handle("FinishLanding");
        cam->FinishVcam = Handle("Finish");
        cam->ResultVcam = Handle("Result");
        cam->_reviveStartVcam = Handle("ReviveStart");
        cam->_lobbyVcam = Handle("Lobby");
        cam->PlayerCarOriginTransform = origin->GetHandle();
        cameras["Lobby"]->GetObject()->SetActive(false); // as authored: shown only for online races
        // The director was added before its handles were filled, so the cameras have to be taken
        // up now.
        cam->Setup();
    }

    Engine::Handle<VirtualCamera> Handle(const std::string& name) { return Engine::MakeHandle(cameras[name]); }
    // Priorities of the cameras that are switched on.
    Priorities Active() const
    {
        // Switched-off cameras are left out entirely: Top never appears, and after a ToStartVcam
        // Dead is missing until ToDeadVCAM.
        Priorities out;
        for (const auto& [name, camera] : cameras)
            if (camera->IsActiveAndEnabled())
                out[name] = camera->Priority();
        return out;
    }
    std::string Live()
    {
        // One frame lets the brain pick up the new priorities; at normal time scale it also moves
        // tweens and delays on by a quarter second.
        world.RunFrames(1, 0.25);
        for (const auto& [name, camera] : cameras)
            if (camera == brain->ActiveVirtualCamera())
                return name;
        return "";
    }
    // Quarter-second frames keep game time exact.
    void Seconds(float seconds) { world.RunFrames(static_cast<int>(std::lround(seconds * 4.0f)), 0.25); }
};

// Dead, Top and Lobby are missing because they are switched off at this point.
const Priorities AtStart = {{"Start", 10}, {"Chase", 5}, {"ReviveStart", 3}, {"Finish", 2}, {"Finish360", 2},
    {"FinishLanding", 2}, {"Result", 1}};

TEST_F(CameraRig, WakingRetiresTheTopChaseCameraAndKeepsTheBrainsBlend)
{
    EXPECT_FALSE(cameras["Top"]->IsActiveAndEnabled());
    EXPECT_TRUE(cameras["Chase"]->IsActiveAndEnabled());
    EXPECT_EQ(cam->RaceVcam(), cameras["Chase"]);
    EXPECT_EQ(cam->BlendDefinition().style, brain->defaultBlend.style);
}

// One operation, the priorities of the switched-on cameras after it, the
// camera live a frame later, and the blend it set.
struct Step {
    // Chooses the branch in the loop by exact text; a number in it is only a label for the
    // duration passed there.
    const char* operation;
    Priorities priorities;
    const char* live;
    CameraBlendStyle style;
    float time;
};

// The rows run one after another on the same rig, so each expectation includes what earlier
// operations left behind. Moving or removing a row can change what the later ones should find.
TEST_F(CameraRig, EachOperationLeavesItsPrioritiesAndBlend)
{
    const Priorities start = AtStart;
    // Takes the map by value, so the base stays unchanged; a change overwrites a camera's priority
    // or adds a camera that was off.
    auto with = [](Priorities p, std::initializer_list<std::pair<const std::string, int>> changes) {
        for (const auto& [name, priority] : changes)
            p[name] = priority;
        return p;
    };
    const Priorities race = with(start, {{"Start", 1}, {"Chase", 10}});
    const Priorities dead = with(race, {{"Dead", 11}});
    // Built on race and not on dead, because the start row in between switched the fall camera off
    // again.
    const Priorities landing = with(race, {{"FinishLanding", 15}});
    // The landing camera keeps its 15 over the flight's 12, so the finish row expects
    // FinishLanding to stay live.
    const Priorities finish = with(landing, {{"Finish360", 12}});
    const Priorities lobby = with(start, {{"Lobby", 12}});
    // Some rows rely on the quarter-second frame that Live runs. The result row comes before the
    // flight's own change to the result at 1.65 s, and the revive row is read at 0.25 s, before
    // its 0.3 s delay ends. The hide lobby row expects a cut because hiding leaves the lobby's
    // blend in place.
    const Step steps[] = {
        {"start", start, "Start", CameraBlendStyle::Cut, 0.0f},
        {"race 3.3", race, "Chase", CameraBlendStyle::EaseInOut, 3.3f},
        {"dead 1.5", dead, "Dead", CameraBlendStyle::EaseInOut, 1.5f},
        {"start", start, "Start", CameraBlendStyle::Cut, 0.0f},
        {"race 1.8", race, "Chase", CameraBlendStyle::EaseInOut, 1.8f},
        {"landing", landing, "FinishLanding", CameraBlendStyle::EaseInOut, 1.5f},
        {"finish", finish, "FinishLanding", CameraBlendStyle::EaseIn, 0.9f},
        {"result", with(finish, {{"Result", 20}}), "Result", CameraBlendStyle::EaseIn, 1.8f},
        {"start", start, "Start", CameraBlendStyle::Cut, 0.0f},
        {"lobby", lobby, "Lobby", CameraBlendStyle::Cut, 0.0f},
        {"hide lobby", start, "Start", CameraBlendStyle::Cut, 0.0f},
        {"revive", with(start, {{"Start", 1}, {"ReviveStart", 10}}), "ReviveStart", CameraBlendStyle::EaseInOut,
            0.0f},
    };
    for (const Step& step : steps) {
        const std::string op = step.operation;
        if (op == "start")
            cam->ToStartVcam();
        else if (op == "race 3.3")
            cam->ToRaceVcam(3.3f);
        else if (op == "race 1.8")
            cam->ToRaceVcam(1.8f);
        else if (op == "dead 1.5")
            cam->ToDeadVCAM(1.5f);
        else if (op == "landing")
            cam->ToFinishLandingVCAM();
        else if (op == "finish")
            cam->ToFinishVCAM({0.0f, 0.0f, 400.0f}, {10.0f, 2.0f, 390.0f});
        else if (op == "result")
            cam->ToResultVcam();
        else if (op == "lobby")
            cam->ToLobbyVcam();
        else if (op == "hide lobby")
            cam->HideLobbyVcam();
        else if (op == "revive")
            cam->ToReviveStartCam();
        EXPECT_EQ(Active(), step.priorities) << op;
        EXPECT_EQ(cam->BlendDefinition().style, step.style) << op;
        EXPECT_FLOAT_EQ(cam->BlendDefinition().time, step.time) << op;
        EXPECT_EQ(brain->defaultBlend.style, step.style) << op;
        EXPECT_FALSE(brain->ignoreTimeScale) << op;
        // The live camera changes as a blend begins, so a 3.3 s blend already names Chase one
        // frame later.
        EXPECT_EQ(Live(), step.live) << op;
    }
}

TEST_F(CameraRig, ChaseDampingFollowsTheRaceAndTheResult)
{
    auto damping = [this] {
        const auto& f = cameras["Chase"]->follow;
        return std::array<float, 4>{f.yawDamping, f.xDamping, f.yDamping, f.zDamping};
    };
    const std::array<float, 4> on{5.5f, 1.5f, 1.5f, 1.0f};
    const std::array<float, 4> off{0.0f, 0.0f, 0.0f, 0.0f};
    cam->ToStartVcam();
    EXPECT_EQ(damping(), off);
    cam->ToRaceVcam(3.3f);
    EXPECT_EQ(damping(), on);
    cam->ToResultVcam();
    EXPECT_EQ(damping(), off);
    cam->SetupRaceCamTransposer(true);
    EXPECT_EQ(damping(), on);
    cam->SetupRaceCamTransposer(false);
    EXPECT_EQ(damping(), off);
}

TEST_F(CameraRig, TheStartCameraWaitsAtItsOffsetFromTheParkedCar)
{
    cam->ToStartVcam();
    EXPECT_EQ(cameras["Start"]->GetTransform().Position(), (Vector3{10.0f, 6.6f, 38.0f}));
    origin->GetTransform().SetPosition({0.0f, 0.0f, 0.0f}); // the car drives off: the camera stays
    world.RunFrames(2, 0.25);
    EXPECT_EQ(cameras["Start"]->GetTransform().Position(), (Vector3{10.0f, 6.6f, 38.0f}));
}

TEST_F(CameraRig, TheFallCameraRisesEightMetresAboveTheChaseCamera)
{
    cam->ToStartVcam();
    cam->ToRaceVcam(0.0f);
    // Gives the chase camera a frame to work out a pose; the fall camera copies that state, so it
    // is read right before the operation with no frame between.
    world.RunFrames(1, 0.25);
    const Engine::CameraState chase = cameras["Chase"]->State();
    cam->ToDeadVCAM(1.5f);
    VirtualCamera& dead = *cameras["Dead"];
    EXPECT_EQ(dead.LookAt(), car);
    EXPECT_EQ(dead.GetTransform().Position(), (chase.position + Vector3{0.0f, 8.0f, 0.0f}));
}

TEST(FinishPath, TenPointsOnTheEllipseRisingHalfAMetreEach)
{
    // Off the origin on each axis, so a coordinate that ignored the target would show.
    const Vector3 target{100.0f, 10.0f, -40.0f};
    const auto path = CameraManager::FinishPath(target);
    ASSERT_EQ(path.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const Vector3 p = path[static_cast<std::size_t>(i)];
        const double angle = 30.0 * i * 3.14159265358979323846 / 180.0;
        EXPECT_NEAR(p.x, 100.0 + 15.0 * std::cos(angle), 1e-4) << i;
        EXPECT_NEAR(p.z, -40.0 + 2.0 + 13.5 * std::sin(angle), 1e-4) << i;
        // On the ellipse of half-axes 15 and 13.5 round (x, z + 2).
        const double dx = (p.x - 100.0) / 15.0;
        // The centre's z is -40 + 2 = -38, hence the plus 38.
        const double dz = (p.z + 38.0) / 13.5;
        EXPECT_NEAR(dx * dx + dz * dz, 1.0, 1e-5) << i;
        const float rise = i < 9 ? 2.4f + 0.5f * static_cast<float>(i) : 11.9f;
        EXPECT_NEAR(p.y - target.y, rise, 1e-5) << i;
    }
    EXPECT_NEAR(path[9].x, 100.0f, 1e-4f) << "the flight ends at 270 degrees";
    EXPECT_NEAR(path[9].z, -40.0f + 2.0f - 13.5f, 1e-4f);
}

TEST_F(CameraRig, TheFinishFlightWaitsFliesThePathAndSettlesOnTheResultInGameTime)
{
    // Seconds counts unscaled frames of 0.25 s, and at half scale each adds 0.125 s of game time.
    world.GetTime().timeScale = 0.5f; // the finish slow motion stretches the flight too
    const Vector3 finishPoint{0.0f, 0.0f, 400.0f};
    const Vector3 carTarget{10.0f, 2.0f, 390.0f};
    cam->ToStartVcam();
    cam->ToRaceVcam(3.3f);
    cam->ToFinishVCAM(finishPoint, carTarget);
    const auto path = CameraManager::FinishPath(carTarget);
    Engine::Transform& flyer = cameras["Finish360"]->GetTransform();
    // Path point 0 is (25, 4.4, 392), so the flyer waits at (25, 4.4, 388).
    const Vector3 waiting = path[0] - Vector3{0.0f, 0.0f, 4.0f};
    EXPECT_EQ(flyer.Position(), waiting);
    EXPECT_EQ(cameras["Result"]->GetTransform().Position(), (finishPoint + Vector3{0.0f, 20.0f, -10.0f}));

    Seconds(0.75f); // 0.375 s of game time: still waiting
    EXPECT_EQ(flyer.Position(), waiting);
    EXPECT_TRUE(cam->IsFinishFlightRunning());
    // The result camera was set to 1 by ToStartVcam; 20 would mean the flight's final callback had
    // already run.
    EXPECT_NE(cameras["Result"]->Priority(), 20);

    Seconds(2.0f); // 1.375 s: under way
    EXPECT_NE(flyer.Position(), waiting);
    EXPECT_NE(cameras["Result"]->Priority(), 20);

    Seconds(1.5f); // 2.125 s: past 0.45 + 1.2
    EXPECT_LT((flyer.Position() - path[9]).Magnitude(), 1e-3f);
    EXPECT_EQ(cameras["Result"]->Priority(), 20);
    EXPECT_EQ(cam->CurrentView(), "Result");
    const Vector3 angles = cameras["Result"]->GetTransform().EulerAngles();
    EXPECT_NEAR(angles.x, 35.0f, 1e-3f) << "the result camera takes the finish camera's pitch";
    EXPECT_NEAR(angles.y, 0.0f, 1e-3f) << "with the yaw set to 0";
}

TEST_F(CameraRig, ANewRaceStopsAFinishFlightStillUnderWay)
{
    cam->ToFinishVCAM({0.0f, 0.0f, 400.0f}, {10.0f, 2.0f, 390.0f});
    // One second is 0.55 s into the 1.2 s flight, so the flyer is still under way when the new
    // race begins.
    Seconds(1.0f);
    cam->ToStartVcam();
    EXPECT_FALSE(cam->IsFinishFlightRunning());
    const Vector3 stopped = cameras["Finish360"]->GetTransform().Position();
    // Long enough for a surviving flight to move the flyer, end, and raise the result camera to
    // 20.
    Seconds(3.0f);
    EXPECT_EQ(cameras["Finish360"]->GetTransform().Position(), stopped);
    EXPECT_EQ(cameras["Result"]->Priority(), 1);
    EXPECT_EQ(Live(), "Start");
}

TEST_F(CameraRig, AFinishWithoutAUsableCarPositionCirclesTheFinishPoint)
{
    const float nan = std::nanf("");
    const Vector3 finishPoint{0.0f, 0.0f, 400.0f};
    cam->ToFinishVCAM(finishPoint, {nan, 0.0f, 0.0f});
    Seconds(4.0f);
    const Vector3 end = cameras["Finish360"]->GetTransform().Position();
    // The flight now ends at (0, 11.9, 388.5), the last waypoint round the finish point.
    EXPECT_LT((end - CameraManager::FinishPath(finishPoint)[9]).Magnitude(), 1e-3f);
    EXPECT_EQ(cameras["Result"]->Priority(), 20);

    // Puts the result camera back from 20 to 1, so the check below shows whether the second finish
    // raised it.
    cam->ToStartVcam();
    cam->ToFinishVCAM({nan, nan, nan}, {nan, 0.0f, 0.0f});
    Seconds(4.0f);
    EXPECT_EQ(cameras["Result"]->Priority(), 1);
    // The refusal comes before the flyer is placed, so it keeps its old position.
    EXPECT_TRUE(std::isfinite(cameras["Finish360"]->GetTransform().Position().x));
}

TEST_F(CameraRig, TheReviveViewHandsOverToTheChaseAfterAThirdOfASecond)
{
    cam->ToStartVcam();
    cam->ToReviveStartCam();
    // The origin is not rotated, so the offset in the car's frame gives the same point as in world
    // axes.
    EXPECT_EQ(cameras["ReviveStart"]->GetTransform().Position(), (Vector3{10.0f, 6.6f, 38.0f}));
    Seconds(0.25f);
    EXPECT_EQ(cam->CurrentView(), "ReviveStart");
    Seconds(0.25f);
    EXPECT_EQ(cam->CurrentView(), "Race");
    EXPECT_EQ(cameras["Chase"]->Priority(), 10);
    EXPECT_FLOAT_EQ(cam->BlendDefinition().time, 3.0f);
}

TEST_F(CameraRig, AMissingCameraIsLeftOutOfEveryOperation)
{
    world.Destroy(cameras["Dead"]->GetObject());
    // Carries out the destruction now, so the director's handle is empty before the operations
    // run. The map entry must go too, because it is a plain pointer.
    world.FlushDestroyed();
    cameras.erase("Dead");
    cam->ToStartVcam();
    cam->ToRaceVcam(1.0f);
    cam->ToDeadVCAM(1.5f);
    EXPECT_EQ(cam->CurrentView(), "Dead");
    // The view name still says Dead, but with no fall camera to take 11 the chase keeps the
    // highest priority.
    EXPECT_EQ(Live(), "Chase");
}

TEST(CatmullRom, ThePathPassesEveryPointAndKeepsOneSpeed)
{
    // The gaps are 1, 9 and 5 long, uneven enough that equal steps in the curve parameter would
    // not be equal distances.
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}, {10, 5, 0}};
    const CodeBase::Race::CatmullRomPath path(points, 10);
    for (int s = 0; s < 3; ++s) {
        EXPECT_LT((path.Evaluate(s, 0.0f) - points[static_cast<std::size_t>(s)]).Magnitude(), 1e-5f);
        EXPECT_LT((path.Evaluate(s, 1.0f) - points[static_cast<std::size_t>(s + 1)]).Magnitude(), 1e-5f);
    }
    EXPECT_EQ(path.PointAt(0.0f), points.front());
    EXPECT_EQ(path.PointAt(1.0f), points.back());
    EXPECT_EQ(path.PointAt(std::nanf("")), points.front());
    // Equal shares, equal distances along the measured pieces.
    const float step = (path.PointAt(0.2f) - path.PointAt(0.1f)).Magnitude();
    // The 5 percent tolerance leaves room for measuring a curve by short straight pieces.
    EXPECT_NEAR((path.PointAt(0.6f) - path.PointAt(0.5f)).Magnitude(), step, step * 0.05f);
    // The straight lines between the points add up to 1 + 9 + 5 = 15, and a rounded path is
    // longer.
    EXPECT_GT(path.Length(), 15.0f);
}

// A settings service holding one record.
struct HeldSettings final : CodeBase::Services::Settings::ISettingsService {
    CodeBase::Data::PlayerGameSettings record = CodeBase::Data::PlayerGameSettings::CreateDefaultSettings();
    CodeBase::Data::PlayerGameSettings& Settings() override { return record; }
    void Load() override { }
    // Only raises the change event; nothing is stored, as the test edits the record directly.
    void Save() override { CameraSettingsChanged.Invoke(); }
};

TEST(RaceCameraSettings, TheFieldOfViewFollowsTheScreenShapeAndThePlayersPreset)
{
    struct Case {
        int width, height;
        float fov;
    };
    // Both screens start from the same settings, and the taller one gets 8 degrees more. With the
    // 80 degree preset the same gap appears again, 80 against 72.
    const Case cases[] = {{1080, 2400, 92.0f}, {1080, 1920, 84.0f}};
    for (const Case& c : cases) {
        Engine::World world;
        Engine::DeviceInfo info;
        info.ScreenWidth = c.width;
        info.ScreenHeight = c.height;
        Engine::NullDevice device(info);
        HeldSettings settings;
        Engine::Object* chase = world.CreateObject("Chase");
        VirtualCamera& camera = chase->AddComponent<VirtualCamera>();
        auto& shape = chase->AddComponent<CodeBase::Race::RaceCameraSettings>();
        shape.Construct(settings, &device);
        world.RunFrames(1);
        EXPECT_FLOAT_EQ(camera.lens.fieldOfView, c.fov) << c.width << "x" << c.height;
        EXPECT_EQ(camera.follow.offset, (Vector3{0.0f, 22.0f, -26.0f}));
        EXPECT_FLOAT_EQ(camera.lookAt.screenY, 0.442f);

        // The camera settings screen picks and saves another preset.
        settings.record._activeCameraPresetType = CodeBase::Data::CameraPresetType::Preset2;
        // By the checks below, 10 and 14 become the offset's height and distance behind, 0.5
        // becomes screenY and 80 the field of view on the taller screen.
        settings.record.CameraPresets.Preset2 = {CodeBase::Data::CameraPresetType::Preset2, 10.0f, 14.0f, 0.5f, 80.0f};
        settings.Save();
        // No frame is run after Save, so the change event itself must have applied the preset.
        EXPECT_FLOAT_EQ(camera.lens.fieldOfView, c.height == 2400 ? 80.0f : 72.0f);
        EXPECT_EQ(camera.follow.offset, (Vector3{0.0f, 10.0f, -14.0f}));

        // A broken preset leaves the camera as it was.
        settings.record.CameraPresets.Preset2.Fov = std::nanf("");
        // A second changed value shows that the broken preset is refused whole: screenY stays at
        // 0.5 and does not become 7.
        settings.record.CameraPresets.Preset2.Angle = 7.0f;
        settings.Save();
        EXPECT_FLOAT_EQ(camera.lens.fieldOfView, c.height == 2400 ? 80.0f : 72.0f);
        EXPECT_FLOAT_EQ(camera.lookAt.screenY, 0.5f);
    }
}

} // namespace
