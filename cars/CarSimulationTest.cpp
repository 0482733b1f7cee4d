#include "cars/CarSimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cars/CarTesting.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

namespace CodeBase::Cars::Core {
namespace {

using Engine::Vector3;
using Testing::CarWorldTest;
using Testing::Journal;
using Testing::RecordingPresenter;

class CarSimulationTest : public CarWorldTest {
protected:
    // A player car on the road, released, with a recording presenter.
    CarController& StartedCar(const CarSetup& setup)
    {
        CarController& car = MakeCar();
        car.SetPlayerPresenterFactory([this](CarController&) { return std::make_unique<RecordingPresenter>(journal); });
        car.SetupPlayer(setup);
        car.StartRace();
        return car;
    }
    RecordingPresenter& Presenter(CarController& car) { return static_cast<RecordingPresenter&>(car.Presenter()); }
    Engine::Rigidbody& Body(CarController& car) { return *car.GetComponent<Engine::Rigidbody>(); }

    static float Horizontal(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

    Journal journal;
};

TEST_F(CarSimulationTest, ReachesTopSpeedAfterTheRampAndHoldsIt)
{
    MakeRoad();
    CarSetup setup = SetupAt({0, 0.05f, 0});
    setup.MaxCarSpeed = 5.1f;
    CarController& car = StartedCar(setup);
    const CarSimulation& sim = *car.Simulation();

    // 25 ramp steps give 0.65 of internal speed, then 0.05 a step: 5.1 after 94.
    Steps(93);
    EXPECT_LT(sim.Speed(), 5.1f);
    EXPECT_GT(sim.Speed(), 5.0f);
    Steps(2);
    EXPECT_FLOAT_EQ(sim.Speed(), 5.1f);
    EXPECT_FLOAT_EQ(sim.SpeedNormalized(), 1.0f);

    Steps(150);
    EXPECT_FLOAT_EQ(sim.Speed(), 5.1f);
    EXPECT_NEAR(Horizontal(sim.CarVelocity()), 26.01f, 0.01f);
    // What the body really does after contacts with the road: the measured
    // speed is the written one within 1 % (the wheels do not rub).
    EXPECT_NEAR(car.CurrentSpeed(), 26.01f, 0.26f);
    EXPECT_TRUE(car.IsGrounded());
    EXPECT_NEAR(car.MovingAngle(), 0.0f, 0.5f);
    EXPECT_NEAR(car.Position().x, 0.0f, 0.5f);
    EXPECT_GT(car.Position().z, 80.0f);
}

TEST_F(CarSimulationTest, TopSpeedFollowsScaleBoostAndFever)
{
    struct Case {
        float maxSpeed, scale, boost, fever, top, accelerationFactor;
    };
    const Case cases[] = {
        {5.1f, 1.0f, 0.8f, 0.0f, 5.1f, 1.0f},
        {5.1f, 0.9f, 0.8f, 0.0f, 4.59f, 1.0f},
        // Fever 1.2 with boost 0.8: 0.96 more top speed and 2.2 times the acceleration.
        {5.1f, 1.0f, 0.8f, 1.2f, 6.06f, 2.2f},
    };
    MakeRoad(60.0f);
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        CarSetup setup = SetupAt({x, 0.05f, 0});
        x += 8.0f;
        setup.MaxCarSpeed = c.maxSpeed;
        setup.SpeedScale = c.scale;
        setup.MaxSpeedBoost = c.boost;
        CarController& car = MakeCar();
        car.SetupAsOpponent(setup, nullptr, nullptr, nullptr);
        car.StartRace();
        CarSimulation& sim = *car.Simulation();
        // One step past the ramp, with the fever value the meter would give.
        for (int i = 0; i < 30; ++i) {
            sim.BeginTick(0.0f);
            sim.SetFeverValue(c.fever);
            const float before = sim.Speed();
            sim.Move(0.0f);
            if (i == 29) {
                EXPECT_NEAR(sim.Speed() - before, 0.05f * c.accelerationFactor, 1e-5f);
            }
        }
        for (int i = 0; i < 200; ++i) {
            sim.BeginTick(0.0f);
            sim.SetFeverValue(c.fever);
            sim.Move(0.0f);
        }
        EXPECT_NEAR(sim.Speed(), c.top, 1e-4f);
        EXPECT_NEAR(Horizontal(sim.CarVelocity()), c.top * c.top, 1e-3f);
    }
}

TEST_F(CarSimulationTest, ZeroTopSpeedStandsStillWithoutNaN)
{
    MakeRoad();
    CarSetup setup = SetupAt({0, 0.05f, 0});
    setup.MaxCarSpeed = 0.0f;
    CarController& car = StartedCar(setup);
    car.Input().Set(1.0f);
    Steps(50);
    const CarSimulation& sim = *car.Simulation();
    EXPECT_EQ(sim.Speed(), 0.0f);
    EXPECT_EQ(sim.SpeedNormalized(), 0.0f);
    EXPECT_FALSE(std::isnan(car.Position().x) || std::isnan(car.Position().z));
    EXPECT_FALSE(std::isnan(sim.MovingAngle()) || std::isnan(sim.DriftAngle()) || std::isnan(sim.DriftValue()));
    EXPECT_LT(Horizontal(Body(car).Velocity()), 0.5f);
}

TEST_F(CarSimulationTest, DriftValueGrowsWithSteeringAndFallsWhenItEases)
{
    MakeRoad(600.0f, 1500.0f);
    CarController& car = StartedCar(SetupAt({0, 0.05f, 0}));
    Steps(120); // at top speed
    ASSERT_FLOAT_EQ(car.SpeedNormalized(), 1.0f);

    // {steering, steps held, drift value after them}: grows 0.015 a step per
    // unit of steering, never beyond the steering's size, and drops at once
    // to the new steering size when the steering eases off.
    struct Step {
        float steering;
        int steps;
        float drift;
    };
    const Step sequence[] = {
        {1.0f, 10, 0.15f},
        {1.0f, 40, 0.75f},
        {1.0f, 30, 1.0f},
        {0.4f, 1, 0.4f},
        {-0.4f, 5, 0.4f},
        {0.0f, 1, 0.0f},
        {-0.5f, 20, 0.15f},
    };
    for (const Step& s : sequence) {
        car.Input().Set(s.steering);
        Steps(s.steps);
        SCOPED_TRACE(s.steering);
        ASSERT_TRUE(car.IsGrounded());
        EXPECT_NEAR(car.DriftValue(), s.drift, 1e-4f);
    }
    // Steering turns the body further into the turn than the motion: the
    // front wheels point back towards where the car is going.
    car.Input().Set(1.0f);
    Steps(10);
    EXPECT_GT(car.DriftAngle() - car.MovingAngle(), 5.0f);
    EXPECT_LT(car.FrontWheelsAngle(), -5.0f);
}

TEST_F(CarSimulationTest, DriftValueShrinksBelowTopSpeed)
{
    MakeRoad(200.0f);
    CarController& car = StartedCar(SetupAt({0, 0.05f, 0}));
    Steps(40);
    const float normalized = car.SpeedNormalized();
    ASSERT_LT(normalized, 0.9f);
    car.Input().Set(1.0f);
    Steps(1);
    EXPECT_NEAR(car.DriftValue(), car.SpeedNormalized() * 0.015f, 1e-5f);
}

TEST_F(CarSimulationTest, LedgeFlightReportsAirTimeAndDropOnLanding)
{
    MakeRoad(40.0f, 80.0f, "road", {0, 12.0f, 0}); // ends at z = 80, 12 m up
    MakeRoad(200.0f, 1500.0f, "road", {0, 0.0f, 0});
    CarController& car = StartedCar(SetupAt({0, 12.05f, 0}));
    int takeOffs = 0;
    auto flying = car.Simulation()->StartedFlying.Subscribe([&] { ++takeOffs; });
    for (int i = 0; i < 600 && Presenter(car).landedAirTime < 0.0f; ++i)
        Steps(1);

    ASSERT_EQ(takeOffs, 1);
    const RecordingPresenter& presenter = Presenter(car);
    // 12 m under gravity plus the flight's extra pull of 10 to 30 m/s^2.
    EXPECT_GT(presenter.landedAirTime, 0.6f);
    EXPECT_LT(presenter.landedAirTime, 1.6f);
    // The ground ray reaches 2 m below the car, so it lands about 2 m early.
    EXPECT_NEAR(presenter.landedDrop, 10.0f, 1.0f);
    EXPECT_TRUE(car.IsGrounded());
    EXPECT_FALSE(car.Simulation()->IsFlying());
    // The car keeps its heading and speed through the air.
    EXPECT_NEAR(car.MovingAngle(), 0.0f, 8.0f);
    EXPECT_GT(car.Simulation()->Speed(), 4.0f);
}

TEST_F(CarSimulationTest, ASetUpClearsATwistLeftInTheAir)
{
    MakeRoad(300.0f, 1500.0f);
    CarController& car = StartedCar(SetupAt({0, 40.0f, 0}));
    Body(car).SetAngularVelocity(Vector3(0.0f, 0.0f, 1.5f));
    Steps(1);
    ASSERT_TRUE(car.IsTwisting());
    // The race ends mid-air (a restart, the next race): the new set-up must
    // not carry the twist, or the first landing would score a trick.
    int twists = 0;
    auto twisted = car.TwistPerformed.Subscribe([&] { ++twists; });
    car.SetupPlayer(SetupAt({0, 0.05f, 0}));
    EXPECT_FALSE(car.IsTwisting());
    car.StartRace();
    Steps(30);
    EXPECT_EQ(twists, 0);
}

TEST_F(CarSimulationTest, RollRateAtTakeOffDecidesTheTwist)
{
    struct Case {
        float rollRate; // rad/s about the car's forward axis at take-off
        bool twists;
        int sign;
    };
    const Case cases[] = {{1.2f, false, 1}, {-1.5f, true, -1}, {1.5f, true, 1}};
    MakeRoad(300.0f, 1500.0f);
    float x = -100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rollRate);
        journal.clear();
        CarController& car = StartedCar(SetupAt({x, 40.0f, 0}));
        x += 60.0f;
        int twists = 0;
        auto twisted = car.TwistPerformed.Subscribe([&] { ++twists; });
        Body(car).SetAngularVelocity(Vector3(0.0f, 0.0f, c.rollRate)); // forward is +z
        Steps(1);
        EXPECT_EQ(car.IsTwisting(), c.twists);
        if (!c.twists) {
            Steps(200);
            EXPECT_EQ(twists, 0);
            car.GetObject()->SetActive(false);
            continue;
        }
        EXPECT_EQ(car.Simulation()->TwistSign(), c.sign);
        // The twist rolls the car in its direction, a full barrel roll and back.
        float turned = 0.0f;
        float last = car.Simulation()->CarRotation().z;
        bool passedUpsideDown = false;
        for (int i = 0; i < 400 && !car.IsGrounded(); ++i) {
            Steps(1);
            const float roll = car.Simulation()->CarRotation().z;
            turned += Engine::Mathf::DeltaAngle(last, roll);
            last = roll;
            passedUpsideDown = passedUpsideDown || std::fabs(Engine::Mathf::DeltaAngle(roll, 180.0f)) < 20.0f;
        }
        EXPECT_TRUE(passedUpsideDown);
        EXPECT_GT(turned * static_cast<float>(c.sign), 180.0f);
        Steps(5);
        EXPECT_EQ(twists, 1);
        car.GetObject()->SetActive(false);
    }
}

TEST_F(CarSimulationTest, HardBlockPushIsTheImpulseAlongTheHorizontalNormal)
{
    // {contact normal, horizontal velocity change}: a 250 N s impulse on 50 kg
    // along the normal's horizontal part (not renormalised).
    struct Case {
        Vector3 normal;
        Vector3 change;
    };
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -5.0f}},
        {{0.6f, 0.8f, 0.0f}, {3.0f, 0.0f, 0.0f}},
    };
    physics.SetGravity(Vector3::Zero());
    float x = 0.0f;
    for (const Case& c : cases) {
        CarController& car = StartedCar(SetupAt({x, 100.0f, 0}));
        x += 20.0f;
        Steps(30);
        CarSimulation& sim = *car.Simulation();
        const Vector3 written = sim.CarVelocity();
        const float speed = sim.Speed();
        Body(car).SetVelocity(written + Vector3(0.0f, 0.0f, -7.0f)); // a bounce the impact undoes
        sim.ApplyHardBlockImpact({c.normal.x, 0.0f, c.normal.z});
        EXPECT_FLOAT_EQ(sim.Speed(), speed - 0.27f);
        sim.SetGravityPower(0.0f);
        physics.OnPhysicsStep(Dt);
        const Vector3 v = Body(car).Velocity();
        EXPECT_NEAR(v.x - written.x, c.change.x, 0.02f);
        EXPECT_NEAR(v.z - written.z, c.change.z, 0.02f);
        car.GetObject()->SetActive(false);
    }
}

TEST_F(CarSimulationTest, HittingAHardBlockSlowsAndPushesTheCarBack)
{
    MakeRoad();
    MakeBox("Block", "hard_block", {0, 1.0f, 60.0f}, {20.0f, 2.0f, 1.0f});
    CarController& car = StartedCar(SetupAt({0, 0.05f, 0}));
    int collided = 0;
    float impulse = 0.0f;
    auto sub = car.Collided.Subscribe([&](const Engine::Collision&, float i) {
        ++collided;
        impulse = i;
    });
    float minZ = 1e9f;
    bool hit = false;
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        if (!hit && !journal.empty())
            hit = true;
        if (hit)
            minZ = std::min(minZ, Body(car).Velocity().z);
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(journal.front(), "presenter.OnHardBlockHit");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "presenter.OnImpact"), 0);
    EXPECT_EQ(collided, 1);
    EXPECT_GT(impulse, 0.0f);
    EXPECT_LT(minZ, 0.0f); // pushed back off the block
    EXPECT_LT(car.Position().z, 60.0f);
}

TEST_F(CarSimulationTest, ACarBarelyMovingKeepsItsHeading)
{
    // Released facing +x at 0.1 m/s: contact noise at that speed must not
    // turn the car towards world forward (the heading of a zero velocity).
    MakeRoad(600.0f);
    CarController& car = StartedCar(SetupAt({0, 0.05f, 0}, {1, 0, 0}));
    ASSERT_NEAR(car.MovingAngle(), 90.0f, 1e-3f);
    Steps(1);
    EXPECT_NEAR(car.MovingAngle(), 90.0f, 1e-3f);
    Steps(60);
    EXPECT_NEAR(car.MovingAngle(), 90.0f, 2.0f);
    EXPECT_GT(car.Position().x, 3.0f);
    EXPECT_NEAR(car.Position().z, 0.0f, 1.0f);
}

TEST_F(CarSimulationTest, ResumeAtNeedsOneMetrePerSecond)
{
    MakeRoad();
    CarController& car = StartedCar(SetupAt({0, 0.05f, 0}));
    CarSimulation& sim = *car.Simulation();
    sim.ResumeAt({0.3f, 0.0f, 0.4f});
    EXPECT_FLOAT_EQ(sim.Speed(), 1.0f);
    sim.ResumeAt({0.0f, -3.0f, -16.0f});
    EXPECT_FLOAT_EQ(sim.Speed(), 4.0f);
    EXPECT_FLOAT_EQ(sim.CurrentSpeed(), 16.0f);
    EXPECT_FLOAT_EQ(std::fabs(sim.MovingAngle()), 180.0f);
    EXPECT_FLOAT_EQ(sim.VelocityDirection().z, -1.0f);
}

TEST_F(CarSimulationTest, BoostGivesTheUnscaledTopSpeedUntilTheNextAcceleration)
{
    MakeRoad();
    CarSetup setup = SetupAt({0, 0.05f, 0});
    setup.SpeedScale = 0.8f;
    CarController& car = StartedCar(setup);
    Steps(150);
    CarSimulation& sim = *car.Simulation();
    ASSERT_NEAR(sim.Speed(), 4.08f, 1e-4f);
    sim.ApplyBoost();
    EXPECT_FLOAT_EQ(sim.Speed(), 5.1f);
    EXPECT_FLOAT_EQ(sim.FeverValue(), 1.0f);
    sim.BeginTick(0.0f);
    sim.SetFeverValue(0.0f);
    sim.Move(0.0f);
    EXPECT_NEAR(sim.Speed(), 4.08f, 1e-4f);
}

} // namespace
} // namespace CodeBase::Cars::Core
