/*
 * Checks the blend curves alone, then the brain driving a real Camera in a small world. The Rig
 * fixture sets up one Camera with a CameraBrain and two virtual cameras. Its tests change
 * priorities, enabled states or time scale, run frames and read the result from the brain and the
 * Camera. A change shows only after a frame has run, since the brain picks the live camera in its
 * update.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

TEST(CameraBlend, WeightsFollowTheirCurves)
{
    struct Case {
        CameraBlendStyle style;
        float time, elapsed, weight;
    };
    // Times of -1 and 5 seconds check the clamping at both ends, and the row with a time of 0
    // checks that any style then acts as a cut.
    const Case cases[] = {
        {CameraBlendStyle::EaseInOut, 1.0f, 0.5f, 0.5f},
        {CameraBlendStyle::EaseInOut, 1.0f, 0.25f, 0.15625f},
        {CameraBlendStyle::EaseInOut, 3.3f, 3.3f, 1.0f},
        {CameraBlendStyle::EaseInOut, 1.0f, -1.0f, 0.0f},
        {CameraBlendStyle::Linear, 2.0f, 0.5f, 0.25f},
        {CameraBlendStyle::Linear, 2.0f, 5.0f, 1.0f},
        {CameraBlendStyle::Cut, 2.0f, 0.0f, 1.0f},
        {CameraBlendStyle::EaseInOut, 0.0f, 0.0f, 1.0f},
        {CameraBlendStyle::EaseIn, 1.0f, 0.5f, 0.625f},
        {CameraBlendStyle::EaseOut, 1.0f, 0.5f, 0.375f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR((CameraBlendDefinition{c.style, c.time}.Weight(c.elapsed)), c.weight, 1e-6f)
            << static_cast<int>(c.style) << " at " << c.elapsed << " of " << c.time;
    // The gentle ends start (or finish) slower than a linear blend.
    EXPECT_LT((CameraBlendDefinition{CameraBlendStyle::EaseOut, 1.0f}.Weight(0.1f)), 0.1f);
    EXPECT_GT((CameraBlendDefinition{CameraBlendStyle::EaseIn, 1.0f}.Weight(0.1f)), 0.1f);
}

// Start is live at first, with priority 10 against 5. The two differ only in x (0 and 10) and
// field of view (40 and 80), so half-way is x = 5 and 60 degrees.
class Rig : public ::testing::Test {
protected:
    Rig()
    {
        Object* main = world.CreateObject("Main Camera");
        camera = &main->AddComponent<Camera>();
        brain = &main->AddComponent<CameraBrain>();
        start = &AddVirtual("Start", {0, 5, -10}, 40.0f, 10);
        chase = &AddVirtual("Chase", {10, 5, -10}, 80.0f, 5);
    }
    VirtualCamera& AddVirtual(const char* name, Vector3 position, float fov, int priority)
    {
        Object* object = world.CreateObject(name);
        object->GetTransform().SetPosition(position);
        auto& vcam = object->AddComponent<VirtualCamera>();
        vcam.lens.fieldOfView = fov;
        vcam.SetPriority(priority);
        return vcam;
    }
    // The pose the brain applied to the real camera, not that of a virtual one.
    Vector3 CameraPosition() const { return camera->GetTransform().Position(); }

    // The pointers below are borrowed from objects in this world.
    World world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* start = nullptr;
    VirtualCamera* chase = nullptr;
};

// The acceptance case: a 1 s ease in-out blend is half-way after 0.5 s, in
// position and lens, and done after 1 s.
TEST_F(Rig, EaseInOutBlendIsHalfWayAtHalfTime)
{
    world.RunFrames(1);
    // The first update has no earlier output to blend from, so Start is applied at once despite
    // the default 2 s blend.
    EXPECT_EQ(brain->ActiveVirtualCamera(), start);
    EXPECT_EQ(CameraPosition(), Vector3(0, 5, -10));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);

    // Set before the priority changes, because the brain copies defaultBlend at the moment of the
    // switch.
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1.0f};
    chase->SetPriority(20);
    world.RunFrames(1); // the switch is seen: the blend starts here
    EXPECT_TRUE(brain->IsBlending());
    world.RunFrames(30); // 0.5 s of 1/60 s frames
    EXPECT_NEAR(brain->BlendWeight(), 0.5f, 1e-4f);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->FieldOfView(), 60.0f, 1e-2f);
    world.RunFrames(30);
    // Sixty frame times may add up to slightly under 1 s; the brain allows 0.0001 s for that, so
    // the blend ends on this frame and the pose below is exact.
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(10, 5, -10));
    EXPECT_EQ(brain->ActiveVirtualCamera(), chase);
}

TEST_F(Rig, CutsJumpAndBlendsFollowGameTimeUnlessToldNot)
{
    world.RunFrames(1);
    brain->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
    chase->SetPriority(20);
    world.RunFrames(1);
    EXPECT_EQ(CameraPosition(), Vector3(10, 5, -10));

    // Slow motion at half speed: 0.5 s of real time is 0.25 s of blend.
    brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
    world.GetTime().timeScale = 0.5f;
    // Falls below Start's 10, so the blend runs back to Start.
    chase->SetPriority(1);
    // One frame sees the switch with no time elapsed, then 30 frames of 1/120 s of game time make
    // 0.25 s.
    world.RunFrames(31);
    EXPECT_NEAR(brain->BlendWeight(), 0.25f, 1e-3f);
    brain->ignoreTimeScale = true;
    // The time already elapsed is kept: 0.25 s plus 15 unscaled frames of 1/60 s gives 0.5 s.
    world.RunFrames(15);
    EXPECT_NEAR(brain->BlendWeight(), 0.5f, 1e-3f);
}

// Disabling the live camera hands over to the next by priority; with equal
// priorities the one enabled last wins; with none left the camera stays put.
TEST_F(Rig, LiveCameraIsTheHighestPriorityEnabledOne)
{
    // With cuts, a single frame is enough to show each handover.
    brain->defaultBlend = {CameraBlendStyle::Cut, 0.0f};
    world.RunFrames(1);
    start->GetObject()->SetActive(false);
    world.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), chase);

    // Ties with Chase at priority 5, while Start is inactive and out of the running.
    VirtualCamera& late = AddVirtual("Late", {0, 20, 0}, 60.0f, 5);
    world.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &late) << "same priority: enabled last";

    late.SetEnabled(false);
    chase->SetEnabled(false);
    world.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    // With no live camera the brain returns before applying a pose, so Late's position from the
    // earlier frame remains.
    EXPECT_EQ(CameraPosition(), Vector3(0, 20, 0));
}

} // namespace
