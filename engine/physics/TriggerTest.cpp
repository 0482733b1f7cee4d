#include <gtest/gtest.h>

#include "engine/physics/testing/PhysicsTesting.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

using Testing::ContactLog;
using Testing::PhysicsTest;

class TriggerTest : public PhysicsTest {
protected:
    // A box trigger (tag "ramp_boost" as on the ramps), 4 m wide, 3 m high,
    // 1.5 m deep, standing on the ground at z = 10.
    Object* MakeTrigger(const char* name = "Boost")
    {
        Object* trigger = world.CreateObject(name);
        trigger->SetTag("ramp_boost");
        trigger->GetTransform().SetPosition({0.0f, 1.5f, 10.0f});
        trigger->AddComponent<BoxCollider>(Vector3(4.0f, 3.0f, 1.5f)).SetIsTrigger(true);
        return trigger;
    }

    // Drives the car at `speed` m/s along +z, floating (no gravity), for `steps` steps.
    void Drive(Object* car, float speed, int steps)
    {
        auto* body = car->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        for (int i = 0; i < steps; ++i) {
            body->SetVelocity({0.0f, 0.0f, speed});
            Step();
        }
    }
};

TEST_F(TriggerTest, FiveColliderCarThroughBoxTriggerEntersAndExitsOnce)
{
    Object* trigger = MakeTrigger();
    Object* car = MakeCar({0.0f, 0.5f, 0.0f});
    auto& carLog = car->AddComponent<ContactLog>();
    auto& triggerLog = trigger->AddComponent<ContactLog>();

    Drive(car, 10.0f, 120); // 24 m: well past the trigger

    // Five colliders overlapping one trigger: still one pair.
    EXPECT_EQ(carLog.Summary(), "trigger-enter:Boost trigger-exit:Boost");
    ASSERT_EQ(triggerLog.Count("trigger-enter"), 1);
    EXPECT_EQ(triggerLog.Count("trigger-exit"), 1);
    // The trigger hears about one of the car's own colliders.
    const std::string& entered = triggerLog.First("trigger-enter")->other;
    EXPECT_TRUE(entered == "Car" || entered.rfind("Car.Wheel", 0) == 0) << entered;
    EXPECT_NEAR(car->GetTransform().Position().x, 0.0f, 1e-4f) << "the car passed through";
    EXPECT_EQ(carLog.Count("enter"), 0) << "triggers raise no contact reports";
}

TEST_F(TriggerTest, OverlapIsExactNotByBoundingBoxes)
{
    // A 2 m cube turned 45 degrees about up: a diamond |x| + |z| <= 1.414
    // inside a bounding box |x|, |z| <= 1.414.
    Object* trigger = world.CreateObject("Diamond");
    trigger->GetTransform().SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    trigger->AddComponent<BoxCollider>(Vector3(2.0f, 2.0f, 2.0f)).SetIsTrigger(true);
    auto& log = trigger->AddComponent<ContactLog>();

    Object* ball = world.CreateObject("Ball");
    ball->AddComponent<SphereCollider>(0.2f);
    auto& body = ball->AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    const auto pass = [&](float offset) {
        // Along the diamond's edge x - z = 1.414, on the line x - z = offset.
        body.SetPosition({offset / 2.0f - 3.0f, 0.0f, -offset / 2.0f - 3.0f});
        for (int i = 0; i < 80; ++i) {
            body.SetVelocity({5.0f, 0.0f, 5.0f});
            Step();
        }
    };

    pass(2.0f); // 0.41 m from the edge: inside the bounding box, never touching
    EXPECT_EQ(log.Summary(), "");
    pass(1.0f); // through the diamond
    EXPECT_EQ(log.Summary(), "trigger-enter:Ball trigger-exit:Ball");
}

TEST_F(TriggerTest, TriggersNeedABodyOnOneSideAndIgnoreTheirOwnBody)
{
    // Static scenery inside a static trigger: no reports.
    Object* trigger = MakeTrigger();
    auto& triggerLog = trigger->AddComponent<ContactLog>();
    Object* inside = world.CreateObject("Inside");
    inside->GetTransform().SetPosition({0.0f, 1.0f, 10.0f});
    inside->AddComponent<BoxCollider>();
    Object* rock = world.CreateObject("Rock");
    rock->GetTransform().SetPosition({20.0f, 1.0f, 0.0f});
    rock->AddComponent<BoxCollider>();

    // A car carrying its own trigger (a pick-up zone) does not trigger itself.
    Object* car = MakeCar({0.0f, 5.0f, 0.0f});
    Object* zone = world.CreateObject("Zone", car);
    zone->AddComponent<SphereCollider>(3.0f).SetIsTrigger(true);
    auto& carLog = car->AddComponent<ContactLog>();
    Step(5);
    EXPECT_EQ(triggerLog.Summary(), "");
    EXPECT_EQ(carLog.Summary(), "");
    EXPECT_EQ(zone->GetComponent<SphereCollider>()->AttachedRigidbody(), car->GetComponent<Rigidbody>());

    // The car's zone reaching down over the rock: the car hears it (and so
    // would the zone's own object).
    auto& zoneLog = zone->AddComponent<ContactLog>();
    car->GetComponent<Rigidbody>()->SetPosition({20.0f, 4.0f, 0.0f});
    Step(2);
    EXPECT_EQ(carLog.Summary(), "trigger-enter:Rock");
    EXPECT_EQ(zoneLog.Summary(), "trigger-enter:Rock");
    EXPECT_EQ(physics.Counters().triggerPairs, 1);
}

TEST_F(TriggerTest, DisabledTriggerEndsSilentlyAndReenablingEntersAgain)
{
    Object* trigger = MakeTrigger();
    Object* car = MakeCar({0.0f, 0.5f, 10.0f});
    car->GetComponent<Rigidbody>()->SetUseGravity(false);
    auto& carLog = car->AddComponent<ContactLog>();
    Step(2);
    trigger->GetComponent<BoxCollider>()->SetEnabled(false);
    Step(2);
    trigger->GetComponent<BoxCollider>()->SetEnabled(true);
    Step(2);
    EXPECT_EQ(carLog.Summary(), "trigger-enter:Boost trigger-enter:Boost");
}

} // namespace
} // namespace Engine
