/*
 * Drives Rigidbody through small scenes of boxes, a road and a car, and compares velocities,
 * poses, bounds, counters and log lines with values worked out by hand. The usual pattern is to
 * set up the body, queue a push or write a pose, call Step and then read the result, because
 * forces and move targets take effect only at a step. The expected numbers rest on a step of 0.02
 * s and, for the floating boxes, on a mass of 50 kg. Those boxes have gravity off, so nothing but
 * the test itself changes their motion.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/testing/PhysicsTesting.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

using Testing::PhysicsTest;

class RigidbodyTest : public PhysicsTest {
protected:
    // A floating 50 kg box far from everything.
    Rigidbody& Floating(const char* name = "Box", const Vector3& at = {0.0f, 50.0f, 0.0f})
    {
        Rigidbody& body = *MakeBox(name, at, {1.0f, 1.0f, 1.0f}, 50.0f)->GetComponent<Rigidbody>();
        body.SetUseGravity(false);
        return body;
    }
};

struct DragCase {
    float drag;
    int steps;
};

class DragTest : public RigidbodyTest, public ::testing::WithParamInterface<DragCase> { };

// At drag 0.1 a step keeps 1 - 0.02 * 0.1 = 0.998, so 100 steps leave about 0.819 of the speed and
// 10 m/s becomes 8.19. At drag 60 the factor would be -0.2 and the body would turn back at 2 m/s;
// the floor at 0 makes it stop instead.
TEST_P(DragTest, VelocityDecaysByOneMinusDtTimesDragPerStepFlooredAtZero)
{
    const DragCase c = GetParam();
    Rigidbody& body = Floating();
    body.SetDrag(c.drag);
    body.SetAngularDrag(c.drag);
    body.SetVelocity({10.0f, 0.0f, -4.0f});
    // 2 rad/s is below the default limit of 7, so the cap cannot blur the drag result.
    body.SetAngularVelocity({0.0f, 2.0f, 0.0f});
    Step(c.steps);

    const float factor = std::pow(std::max(0.0f, 1.0f - Dt * c.drag), static_cast<float>(c.steps));
    EXPECT_NEAR(body.Velocity().x, 10.0f * factor, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, -4.0f * factor, 1e-4f);
    EXPECT_NEAR(body.AngularVelocity().y, 2.0f * factor, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
    ::testing::Values(DragCase{0.1f, 1}, // the car's finish drag: 99.8 % per step
        DragCase{0.1f, 100}, DragCase{0.19f, 50}, // the finish-platform landing
        DragCase{0.0f, 50}, DragCase{60.0f, 1})); // dt * drag > 1 stops the body

// The four modes turn the same 250 into 0.1 (force: 250 / 50 * 0.02), 5 (impulse: 250 / 50), 250
// (velocity change) and 5 (acceleration: 250 * 0.02).
struct ForceCase {
    ForceMode mode;
    float expectedVelocity; // after one step of 250 along x on 50 kg
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> { };

TEST_P(ForceModeTest, ModesScaleByMassAndStepAsNamedAndApplyAtTheNextStep)
{
    Rigidbody& body = Floating();
    body.AddForce({250.0f, 0.0f, 0.0f}, GetParam().mode);
    EXPECT_EQ(body.Velocity(), Vector3::Zero()) << "applied by the step, not at once";
    Step();
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedVelocity, 1e-3f);
    // The second step shows that the queue was emptied: a force left in it would bring 0.1 up to
    // 0.2.
    Step();
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedVelocity, 1e-3f) << "used up by one step";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
    ::testing::Values(ForceCase{ForceMode::Force, 250.0f / 50.0f * 0.02f},
        ForceCase{ForceMode::Impulse, 5.0f}, // the hard block's 250: 5 m/s
        ForceCase{ForceMode::VelocityChange, 250.0f}, ForceCase{ForceMode::Acceleration, 250.0f * 0.02f}));

TEST_F(RigidbodyTest, ImpulseAfterVelocityResetAddsOnTopAsTheObstacleImpactExpects)
{
    Rigidbody& body = Floating();
    body.SetVelocity({0.0f, 0.0f, 20.0f});
    // The obstacle impact: velocity set back, then an impulse along the normal.
    body.AddForce(Vector3(-1.0f, 0.0f, 0.0f) * 250.0f, ForceMode::Impulse);
    // Setting the velocity does not touch the queue. The impulse given before it still arrives at
    // the step and adds 250 / 50 = 5 m/s along -x to the 26 along z.
    body.SetVelocity({0.0f, 0.0f, 26.0f});
    Step();
    EXPECT_NEAR(body.Velocity().x, -5.0f, 1e-3f);
    EXPECT_NEAR(body.Velocity().z, 26.0f, 1e-3f);
}

TEST_F(RigidbodyTest, TorquesTurnAboutWorldOrOwnAxesThroughTheInertia)
{
    // 50 kg, 1 m cube: inertia 50/6 about every axis.
    Rigidbody& body = Floating();
    EXPECT_NEAR(body.InertiaTensor().y, 50.0f / 6.0f, 1e-3f);
    // The default drag of 0.05 would take 0.1 % per step and leave 2.997 instead of 3, outside the
    // tolerance.
    body.SetAngularDrag(0.0f);
    body.SetMaxAngularVelocity(100.0f);
    // 25 N m s over an inertia of 50 / 6 gives 3 rad/s.
    body.AddTorque({0.0f, 25.0f, 0.0f}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body.AngularVelocity().y, 3.0f, 1e-3f);

    // Turned on its side, a relative torque about its own up is a world one about x.
    Rigidbody& side = Floating("Side", {10.0f, 50.0f, 0.0f});
    // The roll about z lays the body's own up along the world x axis. It must come before the
    // torque, which is turned into world axes when it is added.
    side.SetRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    side.SetMaxAngularVelocity(100.0f);
    side.SetAngularDrag(0.0f);
    side.AddRelativeTorque({0.0f, 25.0f, 0.0f}, ForceMode::Impulse);
    Step();
    const Vector3 worldUp = side.Rotation() * Vector3::Up();
    EXPECT_NEAR(Vector3::Dot(side.AngularVelocity(), worldUp), 3.0f, 1e-2f);
    EXPECT_NEAR(side.LocalAngularVelocity().y, 3.0f, 1e-2f);
    EXPECT_NEAR(std::fabs(side.AngularVelocity().y), 0.0f, 1e-3f);

    // A force off the centre of mass pushes and turns.
    Rigidbody& pushed = Floating("Pushed", {-10.0f, 50.0f, 0.0f});
    pushed.SetMaxAngularVelocity(100.0f);
    pushed.SetAngularDrag(0.0f);
    // The impulse of 50 along z moves the 50 kg box at 1 m/s; its arm of 0.5 m makes a torque of
    // -25 about y, hence -3 rad/s.
    pushed.AddForceAtPosition({0.0f, 0.0f, 50.0f}, pushed.Position() + Vector3(0.5f, 0.0f, 0.0f), ForceMode::Impulse);
    Step();
    EXPECT_NEAR(pushed.Velocity().z, 1.0f, 1e-3f);
    EXPECT_NEAR(pushed.AngularVelocity().y, -25.0f / (50.0f / 6.0f), 1e-2f) << "r x F = (0.5,0,0) x (0,0,50)";
}

TEST_F(RigidbodyTest, AngularSpeedIsCappedByMaxAngularVelocity)
{
    Rigidbody& body = Floating();
    // Uncapped, 1000 over 50 / 6 would spin the box at 120 rad/s; the default limit holds it at 7.
    body.AddTorque({0.0f, 1000.0f, 0.0f}, ForceMode::Impulse);
    Step();
    EXPECT_NEAR(body.AngularVelocity().Magnitude(), 7.0f, 1e-3f);
}

TEST_F(RigidbodyTest, CompoundMassSpreadsByVolumeAndCentreOfMassCanBeSet)
{
    // The car: a 2.4 m^3 body box above four small wheels; the centre of mass
    // sits near the box, its inertia is largest about up.
    Object* car = MakeCar({0.0f, 50.0f, 0.0f});
    Rigidbody& body = *car->GetComponent<Rigidbody>();
    const float boxVolume = 2.0f * 0.6f * 4.0f;
    const float wheelVolume = 4.0f / 3.0f * 3.14159265f * 0.35f * 0.35f * 0.35f;
    // Mean height weighted by volume: the box has 4.8 m^3 at 0.6 and the four wheels together
    // about 0.72 m^3 at 0.35, which gives about 0.567.
    const float expectedY = (boxVolume * 0.6f + 4.0f * wheelVolume * 0.35f) / (boxVolume + 4.0f * wheelVolume);
    EXPECT_NEAR(body.CenterOfMass().y, expectedY, 1e-4f);
    EXPECT_NEAR(body.CenterOfMass().x, 0.0f, 1e-5f);
    const Vector3 inertia = body.InertiaTensor();
    // For a box, each axis goes with the sum of the squares of the two other sides: 2 x 0.6 x 4
    // gives about 20 for y, 16.4 for x and 4.4 for z.
    EXPECT_GT(inertia.y, inertia.x);
    EXPECT_GT(inertia.x, inertia.z) << "longer than wide: pitching is harder than rolling";

    body.SetCenterOfMass({0.0f, -0.5f, 0.0f});
    EXPECT_NEAR(body.WorldCenterOfMass().y, 49.5f, 1e-4f);
    EXPECT_NEAR(body.Position().y, 50.0f, 1e-4f) << "moving the centre of mass does not move the body";
    // The reset must bring the computed value back at once, without a step in between.
    body.ResetCenterOfMass();
    EXPECT_NEAR(body.CenterOfMass().y, expectedY, 1e-4f);
}

TEST_F(RigidbodyTest, TransformWritesTeleportKeepingVelocity)
{
    // The car turns its body by writing its transform every step.
    Rigidbody& body = Floating();
    body.SetVelocity({0.0f, 0.0f, 10.0f});
    Step();
    // These writes go past the Rigidbody straight to the Transform; the next step has to notice
    // them and move the body there.
    body.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    body.GetTransform().SetPosition({3.0f, 50.0f, 0.0f});
    Step();
    EXPECT_NEAR(body.Position().x, 3.0f, 1e-4f);
    // The body starts the step at the written z of 0 and then moves on with its kept velocity: 10
    // * 0.02 = 0.2.
    EXPECT_NEAR(body.Position().z, 0.2f, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 10.0f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(body.Rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 0.01f);
    EXPECT_NEAR(body.LocalVelocity().x, -10.0f, 1e-3f) << "turned right, so the motion is to its left";
    // After the yaw of 90 degrees the body's own forward is world x, so 5 along local z shows up
    // as 5 along x.
    body.SetLocalVelocity({0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(body.Velocity().x, 5.0f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicMovePositionSweepsAndPushesWhileTeleportDoesNot)
{
    MakeRoad();
    Object* pusher = MakeBox("Pusher", {-3.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 2.0f}, 1.0f);
    Rigidbody& kinematic = *pusher->GetComponent<Rigidbody>();
    kinematic.SetIsKinematic(true);
    Object* crate = MakeBox("Crate", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, 5.0f);
    // The crate gets a few steps to settle on the road before anything pushes it.
    Step(10);

    // Each target lies 0.05 m further on, which over 0.02 s is 2.5 m/s; after 50 steps the pusher
    // is at -3 + 2.5 = -0.5.
    for (int i = 1; i <= 50; ++i) {
        kinematic.MovePosition({-3.0f + 0.05f * static_cast<float>(i), 0.5f, 0.0f});
        Step();
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, -0.5f, 1e-4f) << "the object follows the target";
    EXPECT_NEAR(kinematic.Velocity().x, 2.5f, 0.01f) << "velocity derived from the sweep";
    // The pusher's front face ends at x = 0, so the crate, half a metre from centre to side, must
    // be at about 0.5; 0.45 leaves room for contact slack.
    EXPECT_GT(crate->GetTransform().Position().x, 0.45f) << "pushed out of the way";

    // Once the crate has slid to a stop, a jump past it does not push it.
    kinematic.MovePosition({-0.5f, 0.5f, 0.0f});
    Step(50);
    const float crateX = crate->GetTransform().Position().x;
    // The jump from -0.5 to 5 passes the crate's place. As a sweep it would strike the crate at
    // 275 m/s; as a teleport it must leave both the crate and the pusher's velocity alone.
    kinematic.SetPosition({5.0f, 0.5f, 0.0f});
    Step(20);
    EXPECT_NEAR(crate->GetTransform().Position().x, crateX, 0.05f);
    EXPECT_EQ(kinematic.Velocity(), Vector3::Zero());

    // Turning: the same, about the body's centre.
    kinematic.MoveRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    EXPECT_LT(Quaternion::Angle(pusher->GetTransform().Rotation(), Quaternion::Identity()), 1e-3f) << "at the step";
    Step();
    EXPECT_LT(Quaternion::Angle(pusher->GetTransform().Rotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f)), 1e-2f);
    // 30 degrees in one step is 0.524 / 0.02, about 26 rad/s. That is above the default limit of
    // 7, so the limit does not hold back a kinematic turn.
    EXPECT_NEAR(kinematic.AngularVelocity().y, 30.0f * 3.14159265f / 180.0f / Dt, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBlocksHangUntilSwitchedDynamicThenFallAndTumble)
{
    MakeRoad();
    Rigidbody& block = *MakeBox("Block", {0.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 20.0f)->GetComponent<Rigidbody>();
    block.SetIsKinematic(true);
    // The impulse is dropped when it is added, not saved up: otherwise it would give 1000 / 20 =
    // 50 m/s along z after the switch and fail the z check at the end.
    block.AddForce({0.0f, 0.0f, 1000.0f}, ForceMode::Impulse); // ignored while kinematic
    Step(25);
    EXPECT_NEAR(block.Position().y, 5.0f, 1e-5f);

    block.SetIsKinematic(false);
    Step(100);
    // At rest the centre of the 1 m box is half its height above the road.
    EXPECT_NEAR(block.Position().y, 0.5f, 0.02f) << "fell onto the road";
    EXPECT_NEAR(block.Position().z, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, SleepingIsAllowedUnlessSwitchedOffAndAnyPushWakes)
{
    MakeRoad();
    Rigidbody& sleeper = *MakeBox("Sleeper", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}, 10.0f)->GetComponent<Rigidbody>();
    Rigidbody& car = *MakeCar({5.0f, 0.0f, 0.0f})->GetComponent<Rigidbody>();
    // Four seconds is twice the quiet time a body needs to fall asleep.
    Step(200); // 4 s at rest
    EXPECT_TRUE(sleeper.IsSleeping());
    EXPECT_FALSE(car.IsSleeping());

    sleeper.AddForce({0.0f, 0.0f, 20.0f}, ForceMode::Impulse);
    // No step has run yet: adding the force wakes the body by itself.
    EXPECT_FALSE(sleeper.IsSleeping());
    Step();
    // The impulse gives 20 / 10 = 2 m/s, and friction with the road takes some of it within the
    // step, hence only a lower bound.
    EXPECT_GT(sleeper.Velocity().z, 1.0f);
}

TEST_F(RigidbodyTest, BadSettingsAreSanitisedWithALogLine)
{
    LogCapture log;
    Rigidbody& body = Floating();
    body.SetMass(-3.0f);
    EXPECT_GT(body.Mass(), 0.0f);
    EXPECT_TRUE(log.Contains("mass -3"));
    body.SetMass(std::nanf(""));
    EXPECT_GT(body.Mass(), 0.0f);
    body.SetDrag(-1.0f);
    EXPECT_EQ(body.Drag(), 0.0f);
    // A usable mass is put back so that the steps below run on an ordinary body.
    body.SetMass(50.0f);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    Step();
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);

    // Not-a-number inputs never reach the simulation.
    const float nan = std::nanf("");
    // The first three inputs are refused by the Rigidbody's own setters. The fourth is written to
    // the Transform, which those checks do not see, so the step has to refuse it; that is why two
    // different log texts are expected.
    body.SetVelocity({nan, 0.0f, 0.0f});
    body.AddForce({0.0f, nan, 0.0f}, ForceMode::Impulse);
    body.MovePosition({nan, nan, nan});
    body.GetTransform().SetPosition({0.0f, nan, 0.0f});
    Step();
    EXPECT_TRUE(log.Contains("not a finite number"));
    EXPECT_TRUE(log.Contains("not a finite pose"));
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body.Position().y, 50.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(body.GetTransform().Position().y)) << "the body wrote its good pose back";
}

TEST_F(RigidbodyTest, FrozenAxesStayStill)
{
    Rigidbody& body = Floating();
    // Without the freeze, the torque would turn the box at 10 / (50 / 6) = 1.2 rad/s about each
    // axis and the impulse would lift it at 2 m/s. Only the z part, 100 / 50 = 2, may remain.
    body.SetConstraints(FreezeRotation | FreezePositionY);
    body.AddTorque({10.0f, 10.0f, 10.0f}, ForceMode::Impulse);
    body.AddForce({0.0f, 100.0f, 100.0f}, ForceMode::Impulse);
    Step();
    EXPECT_EQ(body.AngularVelocity(), Vector3::Zero());
    EXPECT_EQ(body.Velocity().y, 0.0f);
    EXPECT_NEAR(body.Velocity().z, 2.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ColliderBoundsFollowScaleTurnAndBody)
{
    Object* crate = world.CreateObject("Crate");
    crate->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    crate->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    crate->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    // Scaled, the box measures 2 x 1 x 3 m, and the yaw of 90 degrees swaps x and z to 3 x 1 x 2.
    // The offset of 0.5 raises the centre from 2 to 2.5.
    auto& box = crate->AddComponent<BoxCollider>(Vector3(1.0f, 1.0f, 3.0f), Vector3(0.0f, 0.5f, 0.0f));
    const Bounds bounds = box.GetBounds();
    EXPECT_NEAR(bounds.center.y, 2.5f, 1e-4f);
    EXPECT_NEAR(bounds.Size().x, 3.0f, 1e-3f) << "the 3 m side turned onto x";
    EXPECT_NEAR(bounds.Size().z, 2.0f, 1e-3f) << "the scaled 2 m side turned onto z";

    // A wheel of a moving car: its box moves with the body.
    Object* car = MakeCar({0.0f, 50.0f, 0.0f});
    Collider* wheel = car->GetTransform().GetChild(0)->GetObject().GetComponent<Collider>();
    EXPECT_NEAR(wheel->GetBounds().center.x, -0.9f, 1e-4f);
    EXPECT_NEAR(wheel->GetBounds().Size().y, 0.7f, 1e-3f);
    car->GetComponent<Rigidbody>()->SetUseGravity(false);
    car->GetComponent<Rigidbody>()->SetVelocity({10.0f, 0.0f, 0.0f});
    Step(10);
    // Ten steps at 10 m/s cover 2 m, so the wheel goes from -0.9 to 1.1.
    EXPECT_NEAR(wheel->GetBounds().center.x, 1.1f, 1e-3f);
}

TEST_F(RigidbodyTest, PartsMovedOrScaledOnABodyTheGameTurnsEveryStepAreNoticed)
{
    // The game writes the car's pose every step; a part moved on the car in
    // between, or the car's scale, still places the part anew.
    Object* car = MakeCar({0.0f, 50.0f, 0.0f});
    Rigidbody& body = *car->GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    Transform& wheel = *car->GetTransform().GetChild(0);
    // Shoots a ray upwards from 10 m below the car, so the first hit is the underside of the
    // wheel. A miss returns 0, which matches none of the expected heights.
    const auto lowestUnderWheel = [&] {
        const Vector3 at = wheel.Position();
        const auto hit = physics.Raycast({at.x, 40.0f, at.z}, Vector3::Up(), 20.0f);
        return hit ? hit->point.y : 0.0f;
    };
    // Writes the rotation before each step even when the yaw stays the same, so the car's own pose
    // is freshly set whenever a part has moved.
    const auto stepTurned = [&](float yaw) {
        car->GetTransform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
        Step();
    };
    stepTurned(0.0f);
    EXPECT_NEAR(lowestUnderWheel(), 50.0f, 1e-3f);
    wheel.SetLocalPosition(wheel.LocalPosition() - Vector3(0.0f, 1.0f, 0.0f));
    stepTurned(0.0f);
    EXPECT_NEAR(lowestUnderWheel(), 49.0f, 1e-3f) << "the wheel hangs a metre lower";
    // Another step with no further change must neither lose the new place nor apply the shift
    // twice.
    stepTurned(0.0f);
    EXPECT_NEAR(lowestUnderWheel(), 49.0f, 1e-3f);
    car->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    stepTurned(0.0f);
    // The wheel's bottom was 1 m below the car's origin at 50; doubled, that is 2 m, so 48.
    EXPECT_NEAR(lowestUnderWheel(), 48.0f, 1e-3f) << "twice the size: its bottom twice as far below the body";
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersAsScenery)
{
    Object* car = MakeCar({0.0f, 10.0f, 0.0f});
    Collider* wheel = car->GetTransform().GetChild(0)->GetObject().GetComponent<Collider>();
    ASSERT_EQ(wheel->AttachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_EQ(physics.Counters().bodies, 0) << "counted at the next step";
    Step();
    EXPECT_EQ(physics.Counters().bodies, 1);

    // Only the Rigidbody component is destroyed; the car and its colliders stay. A frame has to
    // run before the checks see it gone.
    world.Destroy(car->GetComponent<Rigidbody>());
    world.RunFrames(1);
    EXPECT_EQ(wheel->AttachedRigidbody(), nullptr);
    Step();
    EXPECT_EQ(physics.Counters().bodies, 0);
    // The five are the body box and the four wheels, each now a static collider of its own.
    EXPECT_EQ(physics.Counters().staticColliders, 5);
    const auto hit = physics.Raycast({-0.9f, 20.0f, 1.4f}, Vector3::Down(), 30.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetObject()->Name(), "Car");
}

} // namespace
} // namespace Engine
