/*
 * Checks the trick turns on a CarController at full speed, since below it no turn starts. Steering
 * or direction changes go in, physics steps run, and the events heard are compared with the offset
 * from CurrentAngle, which does not advance the turn as Angle would. The last test builds its own
 * rival and lets StuntAI choose the tricks from a seeded generator, so the number of spins is
 * known beforehand.
 */
#include "cars/TricksRotation.h"

#include <gtest/gtest.h>

#include "cars/CarTesting.h"
#include "cars/IStuntDriver.h"
#include "cars/StuntAI.h"
#include "engine/random/Random.h"

namespace CodeBase::Cars::Core {
namespace {

using namespace Testing;

// Stands in for the rival's driver with plain fields a test can set. Id 1 keeps the first wait, a
// random 4..11 times the id, at 4..11 seconds.
class FakeStuntDriver final : public Engine::Component, public IStuntDriver {
public:
    float SteeringAngle() const override { return steering; }
    float DistanceToPlayerNormalized() const override { return distance; }
    int Id() const override { return id; }
    float steering = 0.0f;
    float distance = 0.0f;
    int id = 1;
};

class TricksTest : public CarWorldTest {
protected:
    // A car on a long road, at full speed and racing.
    CarController& FastCar(bool rival = false)
    {
        MakeRoad(60.0f, 6000.0f);
        CarObjectOptions options;
        options.IsPlayer = !rival;
        options.PlaceholderWheels = true;
        options.Companions = [rival](Engine::Object& car) {
            car.AddComponent<FakeDriverProgress>();
            car.AddComponent<TricksRotation>();
            if (rival) {
                car.AddComponent<FakeStuntDriver>();
                car.AddComponent<StuntAI>();
            }
        };
        CarController& car = CarObjectBuilder::Build(world, nullptr, options);
        car.SetModelFactory(nullptr);
        if (rival)
            car.SetupAsOpponent(SetupAt({0, 0.05f, 0}), nullptr, nullptr, nullptr);
        else
            car.SetupPlayer(SetupAt({0, 0.05f, 0}));
        car.StartRace();
        for (int i = 0; i < 600 && car.SpeedNormalized() < 1.0f; ++i)
            Steps(1);
        EXPECT_EQ(car.SpeedNormalized(), 1.0f);
        return car;
    }

    // Steering held for `frames` frames of one physics step each.
    void Steer(CarController& car, float steering, int frames)
    {
        car.Input().Set(steering);
        Steps(frames);
    }
};

TEST_F(TricksTest, AFlickAcrossTheMiddleSpinsTowardsTheNewSide)
{
    struct Case {
        float after;
        bool spins;
        float startAngle;
    };
    // Starting from 0.5, -0.6 is a change of -1.1, past the threshold of 1, while 0 is only -0.5
    // away.
    const Case cases[] = {{-0.6f, true, 350.0f}, {0.0f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        CarController& car = FastCar();
        auto& tricks = *car.GetComponent<TricksRotation>();
        int spins = 0;
        auto heard = tricks.Spin360Performed.Subscribe([&] { ++spins; });
        Steer(car, 0.5f, 3); // past 0.35: the flick check starts
        Steer(car, 0.0f, 1); // back within 0.35: the 0.07 s wait begins
        car.Input().Set(c.after);
        Steps(1);
        Steps(3); // 0.07 s after the steering came back
        EXPECT_EQ(tricks.IsSpinning360(), c.spins);
        if (c.spins) {
            EXPECT_GT(tricks.CurrentAngle(), 250.0f); // from +350 (steering negative) towards 0
        }
        car.Input().Set(0.0f);
        float angleAtEvent = -1.0f;
        auto atEvent = tricks.Spin360Performed.Subscribe([&] { angleAtEvent = tricks.CurrentAngle(); });
        Steps(400);
        EXPECT_EQ(spins, c.spins ? 1 : 0);
        EXPECT_FALSE(tricks.IsPerforming());
        EXPECT_EQ(tricks.CurrentAngle(), 0.0f);
        if (c.spins) {
            // The event fires on the first step with at most 350 * 0.3 = 105 degrees left; the
            // lower bound shows that it did not wait for the end of the turn.
            EXPECT_LE(angleAtEvent, 105.0f); // 70 % of the 350 degrees done
            EXPECT_GT(angleAtEvent, 60.0f);
        }
        (void)c.startAngle;
        // The next case builds another car at the same spot in the same world, so this one is
        // switched off first.
        car.GetObject()->SetActive(false);
    }
}

TEST_F(TricksTest, DirectionChangesTurnTheCarRoundAndBackOnlyAtFullSpeedOnTheGround)
{
    CarController& car = FastCar();
    auto& tricks = *car.GetComponent<TricksRotation>();
    DriveDirection hud;
    tricks.SetupDriveDirection(hud);
    hud.Initialize(true);
    int backward = 0;
    float angleAtEvent = 0.0f;
    auto heard = tricks.BackwardPerformed.Subscribe([&] {
        ++backward;
        angleAtEvent = tricks.CurrentAngle();
    });

    hud.Toggle(); // steering 0: side -1, from +359 to +180
    EXPECT_TRUE(tricks.IsPerforming());
    EXPECT_EQ(tricks.TargetAngle(), 180);
    Steps(400);
    EXPECT_EQ(backward, 1);
    // 90 % of the 179 degrees from 359 to 180 is 161.1, so the event comes at 197.9 or less; 0.01
    // allows for rounding.
    EXPECT_LE(angleAtEvent, 359.0f - 0.9f * 179.0f + 0.01f);
    EXPECT_TRUE(tricks.IsBackward());
    EXPECT_FALSE(tricks.IsPerforming());
    EXPECT_EQ(tricks.CurrentAngle(), 180.0f);

    // The forward turn starts at +180, where the reverse ended, and carries TrickType::None, so
    // its end is not reported.
    hud.Toggle(); // forward again: no event
    Steps(400);
    EXPECT_EQ(backward, 1);
    EXPECT_EQ(tricks.CurrentAngle(), 0.0f);
    EXPECT_FALSE(tricks.IsBackward());

    // Below full speed the direction changes without a turn.
    car.SetRaceSpeedScale(2.0f);
    Steps(1);
    ASSERT_LT(car.SpeedNormalized(), 1.0f);
    hud.Toggle();
    EXPECT_TRUE(tricks.IsBackward());
    EXPECT_FALSE(tricks.IsPerforming());
    EXPECT_EQ(tricks.CurrentAngle(), 0.0f);
}

TEST_F(TricksTest, ABikeNeverReverses)
{
    CarController& car = FastCar();
    auto& tricks = *car.GetComponent<TricksRotation>();
    car.SetIsBike(true);
    // Initialize reads the bike flag and passes it on to the direction, so it has to follow
    // SetIsBike.
    tricks.Initialize();
    int changes = 0;
    auto heard = tricks.Direction().Changed.Subscribe([&] { ++changes; });
    tricks.Direction().SetForward();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(tricks.IsPerforming());
}

TEST_F(TricksTest, ARivalSpinsExactlyItsCountedSpins)
{
    // The draws at the race start: Random(0..1) * Random(1..3).
    int seed = 0, expected = 0;
    // Looks for a seed that gives 2 or 3 spins: draws of 1 and 2 end the search, while 0 and 3
    // give 0 and go on. A race with no spins would prove little.
    for (seed = 1; seed < 100; ++seed) {
        Engine::Random probe(seed);
        const int spins = probe.Range(0, 2);
        expected = spins * probe.Range(1, 4);
        if (expected >= 2)
            break;
    }
    // A fresh generator with the same seed repeats the draws the probe saw, so the stunts must
    // take these two first and in this order.
    Engine::Random random(seed);
    MakeRoad(60.0f, 6000.0f);
    // Built here because FastCar starts the race itself, and the stunts need their generator
    // before that.
    CarController& car = [&]() -> CarController& {
        CarObjectOptions options;
        options.IsPlayer = false;
        options.PlaceholderWheels = true;
        options.Companions = [](Engine::Object& o) {
            o.AddComponent<FakeDriverProgress>();
            o.AddComponent<TricksRotation>();
            o.AddComponent<FakeStuntDriver>();
            o.AddComponent<StuntAI>();
        };
        return CarObjectBuilder::Build(world, nullptr, options);
    }();
    car.SetModelFactory(nullptr);
    auto& stunts = *car.GetComponent<StuntAI>();
    auto& driver = *car.GetComponent<FakeStuntDriver>();
    auto& tricks = *car.GetComponent<TricksRotation>();
    stunts.Construct(random);
    car.SetupAsOpponent(SetupAt({0, 0.05f, 0}), nullptr, nullptr, nullptr);
    car.StartRace();
    driver.RaceStarted();
    EXPECT_EQ(stunts.PossibleTricksCount(), expected);

    // A spin chosen while the rival drives in reverse only turns it forward.
    int spins = 0, forwardStunts = 0;
    float largestOffset = 0.0f, lastOffset = 0.0f;
    auto spun = tricks.Spin360Performed.Subscribe([&] { ++spins; });
    auto turned = stunts.Direction().Changed.Subscribe([&] {
        // A spin asked for in reverse raises no Spin360Performed. The offset of the step before
        // tells it from a timed return to forward, which comes without a swing.
        if (stunts.Direction().IsForward() && lastOffset != 0.0f)
            ++forwardStunts;
    });
    // At most 10,000 steps, so a rival that stops doing stunts fails the check below instead of
    // hanging the test.
    for (int step = 0; step < 200 * 50 && stunts.PossibleTricksCount() > 0; ++step) {
        // The rival's driver steers with -(its angle + the offset).
        car.Input().Set(-(driver.steering + stunts.SteeringOffset));
        largestOffset = std::max(largestOffset, std::fabs(stunts.SteeringOffset));
        lastOffset = stunts.SteeringOffset;
        Steps(1);
    }
    EXPECT_EQ(stunts.PossibleTricksCount(), 0);
    Steps(200); // the last spin completes
    EXPECT_EQ(spins + forwardStunts, expected);
    // Without this the sum could be met by forward turns alone.
    EXPECT_GE(spins, 1);
    EXPECT_NEAR(largestOffset, 0.15f, 0.06f); // the swing before each spin
    EXPECT_EQ(stunts.SteeringOffset, 0.0f);
}

} // namespace
} // namespace CodeBase::Cars::Core
