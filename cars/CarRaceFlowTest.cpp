/*
 * Checks the race flow by the order of its reports. The fixture's event handlers, the fake driver
 * and the recording world write into one journal, so a test can compare a whole sequence across
 * all three. Tests set the car's height or the scripted track share by hand, call one flow method
 * directly and then read the journal; Configure starts a fresh race and may be called several
 * times in a test.
 */
#include "cars/CarRaceFlow.h"

#include <gtest/gtest.h>

#include "cars/CarSimulation.h"
#include "cars/CarTesting.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineRunner.h"

namespace CodeBase::Cars::Core {
namespace {

using Engine::Vector3;
using Testing::FakeDriverProgress;
using Testing::Journal;
using Testing::RecordingRaceWorld;

// Runs the flow's coroutines on the test world's clock, so a delay passes when a test calls
// RunFrames and needs no real waiting.
class WorldRunner final : public Infrastructure::ICoroutineRunner {
public:
    explicit WorldRunner(Engine::World& world)
        : _runner(world)
    {
    }
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine) override { return _runner.Start(std::move(routine)); }
    void StopCoroutine(const Engine::RoutineHandle& handle) override { _runner.Stop(handle); }

private:
    Engine::RoutineRunner _runner;
};

// Share of the track: whatever the test says.
class ScriptedProgress final : public Logic::Track::ITrackProgress {
public:
    float ProgressionNormalizedAt(const Vector3&, bool) const override { return value; }
    float value = 0.0f;
};

// The race flow alone, over a bare car object whose height the test sets.
class CarRaceFlowTest : public ::testing::Test {
protected:
    CarRaceFlowTest()
    {
        car = world.CreateObject("Car");
        body = &car->AddComponent<Engine::Rigidbody>();
        driver = &car->AddComponent<FakeDriverProgress>(&journal);
        // The road mask is empty, yet the car counts as grounded until BeginTick casts the ground
        // ray for the first time.
        simulation = std::make_unique<CarSimulation>(body, car->GetTransform(), 0u);
        flow = std::make_unique<CarRaceFlow>(car->GetTransform(), *simulation, driver, &raceWorld, runner);
        subs += flow->Fell.Subscribe([this] { journal.push_back("Fell"); });
        subs += flow->FellInRace.Subscribe([this] { journal.push_back("FellInRace"); });
        subs += flow->FinishSucceeded.Subscribe([this] { journal.push_back("FinishSucceeded"); });
        subs += flow->ShortcutTaken.Subscribe([this] { journal.push_back("ShortcutTaken"); });
        subs += flow->Ended.Subscribe([this](bool lose) { journal.push_back(lose ? "Ended(true)" : "Ended(false)"); });
        // Counted instead of journalled, so progress reports do not disturb the expected
        // sequences.
        subs += flow->TrackProgressed.Subscribe([this](float) { ++progressed; });
    }

    // The finish lies at height 20, which puts the losing limit at 15. Each call also clears the
    // finished and lost flags of the race before.
    void Configure(bool isPlayer, int id = 0)
    {
        CarSetup setup;
        setup.Id = id;
        setup.FinishPosition = {0.0f, 20.0f, 100.0f};
        setup.TrackProgress = progress;
        flow->Configure(setup, isPlayer, &raceWorld);
    }
    void At(float y) { car->GetTransform().SetPosition({0.0f, y, 0.0f}); }

    Engine::World world;
    Journal journal;
    RecordingRaceWorld raceWorld{&journal};
    // Declared after world, which it needs at construction.
    WorldRunner runner{world};
    Engine::Object* car = nullptr;
    Engine::Rigidbody* body = nullptr;
    FakeDriverProgress* driver = nullptr;
    std::unique_ptr<CarSimulation> simulation;
    std::unique_ptr<CarRaceFlow> flow;
    std::shared_ptr<ScriptedProgress> progress = std::make_shared<ScriptedProgress>();
    // Declared after flow, so it is destroyed first and the subscriptions end while the events
    // still exist.
    Engine::SubscriptionBag subs;
    int progressed = 0;
};

TEST_F(CarRaceFlowTest, LosingStartsMoreThanFiveMetresBelowTheFinish)
{
    Configure(true);
    At(15.0f); // exactly 5 below
    flow->CheckLosing();
    EXPECT_TRUE(journal.empty());
    // One centimetre lower, the difference is 5.01 and passes the limit.
    At(14.99f);
    flow->CheckLosing();
    EXPECT_EQ(journal, (Journal{"Fell", "FellInRace", "world.OnLose(0)", "driver.OnEndGame"}));
    flow->CheckLosing(); // once per race
    EXPECT_EQ(journal.size(), 4u);
}

// The cases share one flow; Configure and the return to height 20 give each a clean start.
TEST_F(CarRaceFlowTest, WhoHearsOfAFall)
{
    struct Case {
        const char* name;
        bool isPlayer;
        bool finishedFirst;
        Journal expected;
    };
    const Case cases[] = {
        {"player", true, false, {"Fell", "FellInRace", "world.OnLose(3)", "driver.OnEndGame"}},
        {"opponent", false, false, {"Fell", "FellInRace", "Ended(true)", "driver.OnEndGame"}},
        // A finished car that drops off the platform has still finished.
        {"finished player", true, true, {"Fell"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.isPlayer, 3);
        At(20.0f);
        if (c.finishedFirst)
            flow->OnFinish();
        // Drops what OnFinish wrote, so that the entries compared below come from the fall alone.
        journal.clear();
        At(0.0f);
        flow->CheckLosing();
        EXPECT_EQ(journal, c.expected);
    }
}

// An opponent also gets Ended(false), between the finish event and the driver's report; the
// player's sequence in the second half has no such entry.
TEST_F(CarRaceFlowTest, FinishReportsToTheWorldLast)
{
    Configure(false, 2);
    At(20.0f);
    flow->OnFinish();
    EXPECT_EQ(journal, (Journal{"FinishSucceeded", "Ended(false)", "driver.OnEndGame", "world.OnFinish(2)"}));
    EXPECT_TRUE(flow->IsFinished());
    // Gravity is set by the flow itself, while both drags come from the simulation's finish
    // forces.
    EXPECT_FLOAT_EQ(simulation->GravityPower(), 50.0f);
    EXPECT_FLOAT_EQ(body->Drag(), 0.1f);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 0.01f);

    journal.clear();
    Configure(true, 0);
    flow->OnFinish();
    EXPECT_EQ(journal, (Journal{"FinishSucceeded", "driver.OnEndGame", "world.OnFinish(0)"}));
}

TEST_F(CarRaceFlowTest, TheWorldsBottomFreezesTheCarOnce)
{
    Configure(false, 4);
    // One metre above the bottom at -350, so nothing may happen yet.
    At(-349.0f);
    flow->UpdateFalling();
    EXPECT_TRUE(journal.empty());

    car->GetTransform().SetPosition({3.0f, -351.0f, 7.0f});
    // Made movable first, otherwise the kinematic check below would pass without Freeze having
    // done anything.
    body->SetIsKinematic(false);
    flow->UpdateFalling();
    EXPECT_EQ(journal, (Journal{"Ended(true)", "world.OnLose(4)"}));
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(car->GetTransform().Position(), Vector3(3.0f, -348.0f, 7.0f));
    // The car now stands at -348, above the limit, so a further step adds no entry.
    flow->UpdateFalling();
    EXPECT_EQ(journal.size(), 2u);

    // A car that already lost above is only frozen at the bottom.
    Configure(false, 4);
    // 20 metres below the finish, so this fall is reported by CheckLosing and the bottom has
    // nothing left to tell.
    At(0.0f);
    flow->CheckLosing();
    journal.clear();
    At(-400.0f);
    flow->UpdateFalling();
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(car->GetTransform().Position().y, -348.0f);
}

TEST_F(CarRaceFlowTest, ShortcutSuspicionNeedsAnAccurateJump)
{
    struct Case {
        float from, to;
        bool multiplayer;
        bool suspected;
    };
    const Case cases[] = {
        {0.05f, 0.2f, true, true}, // above 0.1 and 0.15 ahead
        {0.3f, 0.42f, true, false}, // 0.12 is not enough
        {0.0f, 0.09f, true, false}, // not above 0.1
        {0.05f, 0.6f, false, false}, // single-car races measure coarsely and never suspect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // This flag makes the flow ask for the accurate measure, and without it no jump is
        // suspected.
        raceWorld.multiplayer = c.multiplayer;
        Configure(true);
        // Stands for the share of the step before, which the flow compares with the new one.
        driver->trackPercent = c.from;
        progress->value = c.to;
        journal.clear();
        flow->UpdateProgression();
        EXPECT_FLOAT_EQ(driver->trackPercent, c.to);
        // Longer than the 0.4 s delay, so a started check has come to its end.
        world.RunFrames(30); // 0.5 s
        EXPECT_EQ(!journal.empty(), c.suspected);
    }
}

TEST_F(CarRaceFlowTest, AJumpTakenBackWithinTheDelayIsNoShortcut)
{
    raceWorld.multiplayer = true;
    Configure(true);
    driver->trackPercent = 0.05f;
    progress->value = 0.3f;
    flow->UpdateProgression();
    world.RunFrames(12); // 0.2 s
    // The share falls back while the check still waits. 0.06 is below the 0.1 minimum, so this
    // step starts no second check, and at the end 0.06 is less than the remembered 0.3.
    progress->value = 0.06f;
    flow->UpdateProgression();
    // Together with the first 12 frames this makes 0.7 s, well past the delay.
    world.RunFrames(30);
    EXPECT_TRUE(journal.empty());
}

TEST_F(CarRaceFlowTest, TrackProgressIsShownOnlyOnTheGround)
{
    Configure(true);
    progress->value = 0.4f;
    flow->UpdateProgression(); // a fresh simulation counts as grounded
    EXPECT_EQ(progressed, 1);
    // In the air the share is stored but not shown.
    simulation->SetRoadLayer(Engine::Layers::MaskOf(31));
    // BeginTick casts the ground ray; the world holds nothing on layer 31, so the car becomes
    // airborne.
    simulation->BeginTick(0.0f);
    ASSERT_FALSE(simulation->IsGrounded());
    progress->value = 0.45f;
    flow->UpdateProgression();
    // The count stands still although the share below has moved on to 0.45.
    EXPECT_EQ(progressed, 1);
    EXPECT_FLOAT_EQ(driver->trackPercent, 0.45f);
}

} // namespace
} // namespace CodeBase::Cars::Core
