/*
 * Checks which contact and trigger events a kinematic car raises, and that changing a car's mass
 * does not restart its road contact. Each test builds a small scene, moves or pushes a body step
 * by step, then reads the events that ContactLog components gathered. A log sees only what happens
 * after it is added, so where it is attached decides which events count.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/testing/PhysicsTesting.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

using Testing::ContactLog;
using Testing::PhysicsTest;

// Remote cars are kinematic bodies moved by the game; they still meet
// triggers and raise contacts with the player's dynamic car.
class KinematicContactTest : public PhysicsTest { };

TEST_F(KinematicContactTest, KinematicCarMovedThroughStaticTriggerEntersAndExitsOnce)
{
    Object* trigger = world.CreateObject("Finish");
    trigger->GetTransform().SetPosition({0.0f, 1.5f, 10.0f});
    trigger->AddComponent<BoxCollider>(Vector3(4.0f, 3.0f, 1.5f)).SetIsTrigger(true);
    Object* car = MakeCar({0.0f, 0.5f, 0.0f}, "Remote");
    Rigidbody& body = *car->GetComponent<Rigidbody>();
    body.SetIsKinematic(true);
    auto& carLog = car->AddComponent<ContactLog>();
    auto& triggerLog = trigger->AddComponent<ContactLog>();
    // The trigger is centred on z = 10 and 1.5 m deep, so it spans 9.25 to 10.75. At 0.2 m a step
    // the car takes several steps to cross it and ends at z = 24, well clear, so the exit is
    // reached too.
    for (int i = 1; i <= 120; ++i) {
        body.MovePosition({0.0f, 0.5f, 0.2f * static_cast<float>(i)});
        Step();
    }
    EXPECT_EQ(carLog.Summary(), "trigger-enter:Finish trigger-exit:Finish");
    EXPECT_EQ(triggerLog.Count("trigger-enter"), 1);
    EXPECT_EQ(triggerLog.Count("trigger-exit"), 1);
}

TEST_F(KinematicContactTest, KinematicCarDrivingIntoRestingCarReportsToBothSidesOnce)
{
    MakeRoad();
    Object* player = MakeCar({0.0f, 0.0f, 6.0f}, "Player");
    Object* remote = MakeCar({0.0f, 0.0f, 0.0f}, "Remote");
    Rigidbody& remoteBody = *remote->GetComponent<Rigidbody>();
    remoteBody.SetIsKinematic(true);
    // Both cars settle on the road before the logs are added, which keeps their first road
    // contacts out of the enter counts below.
    Step(20);
    auto& playerLog = player->AddComponent<ContactLog>();
    auto& remoteLog = remote->AddComponent<ContactLog>();
    for (int i = 1; i <= 30; ++i) {
        remoteBody.MovePosition({0.0f, 0.0f, 0.1f * static_cast<float>(i)});
        Step();
    }
    ASSERT_EQ(remoteLog.Count("enter"), 1) << remoteLog.Summary();
    ASSERT_EQ(playerLog.Count("enter"), 1) << playerLog.Summary();
    EXPECT_GT(player->GetTransform().Position().z, 6.5f) << "pushed out of the way";
    // The largest impulse over all entries is taken, so a single entry with a push is enough.
    float remoteImpulse = 0.0f;
    for (const auto& entry : remoteLog.entries)
        remoteImpulse = std::max(remoteImpulse, entry.collision.impulse.Magnitude());
    EXPECT_GT(remoteImpulse, 0.0f);
}

// The throw-up of an elimination makes a touching car 1 kg: the road pair
// must go on (no second enter) and the car keep its speed.
TEST_F(KinematicContactTest, ChangingMassOfTouchingCarKeepsThePairAndItsSpeed)
{
    MakeRoad();
    Object* car = MakeCar({0.0f, 0.0f, 0.0f});
    Rigidbody& body = *car->GetComponent<Rigidbody>();
    Step(30);
    auto& log = car->AddComponent<ContactLog>();
    body.SetVelocity({0.0f, 0.0f, 3.0f});
    Step();
    const Vector3 before = body.Velocity();
    body.SetMass(1.0f);
    EXPECT_NEAR(body.Velocity().z, before.z, 1e-5f);
    Step(3);
    // Summary stays empty although stay events were logged, so the next check proves the contact
    // was still being reported.
    EXPECT_EQ(log.Summary(), "") << "the road pair goes on";
    EXPECT_GT(log.Count("stay"), 0);
}
} // namespace
} // namespace Engine
