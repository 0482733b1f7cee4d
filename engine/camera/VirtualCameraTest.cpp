/*
 * Runs small worlds frame by frame and compares the pose of a following virtual camera, and of the
 * real camera its brain drives, with positions worked out by hand. The shared fixture follows a
 * car with rigid position damping, so one frame is enough to reach the final pose; the damping
 * test turns one axis back on.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

class Follow : public ::testing::Test {
protected:
    // The brain sits on the same object as the real camera. The world is a member initialised
    // before this body runs, and it creates the objects the raw pointers refer to.
    Follow()
    {
        Object* main = world.CreateObject("Main Camera");
        camera = &main->AddComponent<Camera>();
        main->AddComponent<CameraBrain>();
        car = world.CreateObject("Car");
        vcam = &world.CreateObject("Chase")->AddComponent<VirtualCamera>();
        vcam->SetFollow(car);
        vcam->follow.offset = {0, 3, -8};
        vcam->follow.xDamping = vcam->follow.yDamping = vcam->follow.zDamping = 0.0f;
    }
    Vector3 Position() const { return vcam->State().position; }

    World world;
    Camera* camera = nullptr;
    Object* car = nullptr;
    VirtualCamera* vcam = nullptr;
};

TEST_F(Follow, OffsetIsReadInTheBindingFrame)
{
    car->GetTransform().SetPosition({5, 0, 5});
    car->GetTransform().SetEulerAngles({20, 90, 0}); // heading +X, nose pitched
    struct Case {
        FollowBinding binding;
        Vector3 expected;
    };
    // World space simply adds: (5, 0, 5) + (0, 3, -8) = (5, 3, -3). With the heading of 90
    // degrees, the 8 units back turn from -Z to -X, giving (5 - 8, 3, 5).
    const Case cases[] = {
        {FollowBinding::WorldSpace, {5, 3, -3}},
        {FollowBinding::LockToTargetWithWorldUp, {-3, 3, 5}}, // behind the car along -X, height kept
    };
    for (const Case& c : cases) {
        vcam->follow.binding = c.binding;
        vcam->InvalidatePreviousState();
        world.RunFrames(1);
        EXPECT_NEAR((Position() - c.expected).Magnitude(), 0.0f, 1e-4f) << static_cast<int>(c.binding);
    }
    // Here the pitch of 20 degrees tilts the offset too, so the expected value is computed from
    // the car's full rotation rather than written out.
    vcam->follow.binding = FollowBinding::LockToTarget;
    world.RunFrames(1);
    EXPECT_NEAR((Position() - (Vector3{5, 0, 5} + car->GetTransform().Rotation() * vcam->follow.offset)).Magnitude(),
        0.0f, 1e-4f);
    EXPECT_EQ(camera->GetTransform().Position(), Position()) << "the live camera drives the real one";
}

// Damping: the camera lags a jump of the target and covers 99% of it in the
// damping time, whatever the frame rate; invalidating the previous state
// jumps at once.
TEST_F(Follow, DampingLagsAndInvalidationSnaps)
{
    vcam->follow.binding = FollowBinding::WorldSpace;
    vcam->follow.zDamping = 1.0f;
    // The first frame has no previous pose, so it settles at z = -8 and gives the damping a known
    // start.
    world.RunFrames(1);
    car->GetTransform().SetPosition({0, 0, 10});
    world.RunFrames(1);
    // Distance covered from the rest position at z = -8; undamped it would be the full 10.
    const float firstFrame = Position().z - (-8.0f);
    EXPECT_GT(firstFrame, 0.0f);
    EXPECT_LT(firstFrame, 1.0f) << "a damped axis must not jump";
    world.RunFrames(59);
    // The end position is 10 - 8 = 2, and 1% of the 10 m move is still missing after 60 frames,
    // hence 2 - 0.1.
    EXPECT_NEAR(Position().z, 2.0f - 0.1f, 0.02f) << "99% of the 10 m after 1 s";

    World slow; // the same move at 20 frames per second
    Object* target = slow.CreateObject("Car");
    auto& other = slow.CreateObject("Chase")->AddComponent<VirtualCamera>();
    slow.CreateObject("Main")->AddComponent<CameraBrain>();
    other.SetFollow(target);
    other.follow = vcam->follow;
    // One frame to settle, then 1 + 19 frames of 0.05 s add up to the same 1 s of damping as
    // above.
    slow.RunFrames(1, 0.05);
    target->GetTransform().SetPosition({0, 0, 10});
    slow.RunFrames(1, 0.05);
    slow.RunFrames(19, 0.05);
    EXPECT_NEAR(other.State().position.z, Position().z, 0.02f);

    car->GetTransform().SetPosition({0, 0, 50});
    vcam->InvalidatePreviousState();
    world.RunFrames(1);
    // 50 - 8 = 42 in a single frame, although zDamping is still 1.
    EXPECT_FLOAT_EQ(Position().z, 42.0f);
}

// The look-at target lands at the asked height of the frame.
TEST_F(Follow, LookAtPutsTheTargetAtItsScreenHeight)
{
    Object* focus = world.CreateObject("Focus");
    focus->GetTransform().SetPosition({0, 1, 0});
    vcam->SetLookAt(focus);
    vcam->lens.fieldOfView = 70.0f;
    // Changing screenY needs no invalidation between rounds, because each new aim is expected in
    // full after one frame.
    for (float screenY : {0.5f, 0.65f, 0.3f}) {
        vcam->lookAt.screenY = screenY;
        world.RunFrames(1);
        const Vector3 viewport = camera->WorldToViewportPoint(focus->GetTransform().Position(), 9.0f / 16.0f);
        EXPECT_NEAR(viewport.x, 0.5f, 1e-3f) << screenY;
        EXPECT_NEAR(viewport.y, screenY, 1e-3f) << screenY;
        // The lens must reach the real camera as well, since the viewport height depends on its
        // field of view.
        EXPECT_FLOAT_EQ(camera->FieldOfView(), 70.0f);
    }
    world.Destroy(focus);
    world.RunFrames(1); // a destroyed target is simply no longer aimed at
    EXPECT_EQ(vcam->LookAt(), nullptr);
}

} // namespace
