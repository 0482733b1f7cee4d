// Routines on the frame loop: when each wait ends, nesting, stopping, owners
// and the freeing of coroutine frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"

using namespace Engine;

namespace {

// One frame lasts 1/60 s here, so a scaled wait of 0.5 s at time scale 1 takes 30 frames.
constexpr double Frame = Time::HeadlessFrameSeconds;

// Counts living coroutine frames: each routine below keeps one in a local.
struct Alive {
    explicit Alive(int& count)
        : _count(count)
    {
        ++_count;
    }
    ~Alive() { --_count; }
    int& _count;
};

// Has two waits and three letters, so the log shows how far each copy has got. The references stay
// in the coroutine frame, and later steps write to the test's own variables.
Routine Steps(std::string& log, int& alive)
{
    // A local of a suspended coroutine is destroyed with its frame, so the count drops when the
    // routine is stopped midway as well as when it runs to its end.
    Alive guard(alive);
    log += "a";
    co_await WaitForFrame();
    log += "b";
    co_await WaitForFrame();
    log += "c";
}

Routine WaitThen(std::string& log, int& alive, float seconds, bool realtime)
{
    Alive guard(alive);
    if (realtime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    // The size is read before the append, so an empty log becomes "done@0". The tests need just
    // the change, not the number.
    log += "done@" + std::to_string(log.size());
}

// Frames run until the log changes (or the limit), counted from 1.
int FramesUntilChange(World& world, const std::string& log, int limit)
{
    // Compares with a copy of the text, so whatever the routine did during Start is not counted as
    // a change.
    const std::string before = log;
    for (int frame = 1; frame <= limit; ++frame) {
        world.Frame(Frame);
        if (log != before)
            return frame;
    }
    return -1;
}

// The Component base is built before the members, so *this is already a usable Component when the
// runner is initialised with it.
class Owner : public Component {
public:
    RoutineRunner routines{*this};
};

} // namespace

// The second frame appends "c" and reaches the end of the body, so the handle, the frame count and
// the runner's count all show the end without a third frame.
TEST(RoutineRunnerTest, StartRunsToTheFirstWaitThenOneStepPerFrame)
{
    World world;
    RoutineRunner runner(world);
    std::string log;
    int alive = 0;
    RoutineHandle handle = runner.Start(Steps(log, alive));
    EXPECT_EQ(log, "a") << "synchronous up to the first wait";
    EXPECT_TRUE(handle.Running());
    world.Frame(Frame);
    EXPECT_EQ(log, "ab");
    world.Frame(Frame);
    EXPECT_EQ(log, "abc");
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(runner.Count(), 0u);
}

struct TimedCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool realtime;
    float seconds;
    float timeScale;
    int expectedFrames; // -1: not within 120 frames
};

class TimedWait : public ::testing::TestWithParam<TimedCase> { };

TEST_P(TimedWait, EndsAfterItsKindOfTime)
{
    const TimedCase c = GetParam();
    World world;
    world.GetTime().timeScale = c.timeScale;
    RoutineRunner runner(world);
    std::string log;
    int alive = 0;
    runner.Start(WaitThen(log, alive, c.seconds, c.realtime));
    EXPECT_EQ(FramesUntilChange(world, log, 120), c.expectedFrames);
}

// Expected frames are the wait divided by the time that passes per frame. At scale 2 a frame
// brings 2/60 s, so 0.5 s takes 15; at 1.35 it brings 0.0225 s, so 1.35 s takes 60. Realtime waits
// ignore the scale and stay at 30 even when paused. A zero wait still gives up one frame.
INSTANTIATE_TEST_SUITE_P(Waits, TimedWait,
    ::testing::Values(TimedCase{"scaled", false, 0.5f, 1.0f, 30}, TimedCase{"scaledFast", false, 0.5f, 2.0f, 15},
        TimedCase{"scaledPaused", false, 0.5f, 0.0f, -1}, TimedCase{"realPaused", true, 0.5f, 0.0f, 30},
        TimedCase{"realFast", true, 0.5f, 2.0f, 30}, TimedCase{"zeroWaitsAFrame", false, 0.0f, 1.0f, 1},
        TimedCase{"raceScale", false, 1.35f, 1.35f, 60}),
    [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

// The probe writes to the same log as the routine, which shows where in the frame each resume
// falls: after the contacts of its own step and before the frame's update.
TEST(RoutineRunnerTest, FixedStepWaitEndsAfterThePhysicsOfAStep)
{
    struct Probe : IWorldSubsystem {
        std::string* log;
        void OnAfterPhysicsStep() override { *log += "[contacts]"; }
        void OnUpdate() override { *log += "[update]"; }
    };
    World world;
    std::string log;
    auto probe = std::make_unique<Probe>();
    // Must be set before the move below, which leaves probe empty.
    probe->log = &log;
    world.AddSubsystem(std::move(probe));
    RoutineRunner runner(world);
    // The log comes in as a parameter because a coroutine frame keeps its parameters, while
    // captures would stay behind in the lambda object.
    auto routine = [](std::string& log) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await WaitForFixedStep();
            log += "step";
        }
    };
    runner.Start(routine(log));
    world.Frame(0.04); // two steps
    EXPECT_EQ(log, "[contacts]step[contacts]step[update]");
    log.clear();
    // With no scaled time passing, no fixed step is owed, so the routine stays at its first wait
    // through all five frames.
    world.GetTime().timeScale = 0.0f;
    runner.Start(routine(log));
    world.RunFrames(5);
    EXPECT_EQ(log.find("step"), std::string::npos) << "no steps while the game is paused";
}

// With flag true, WaitUntil passes on check 1 and WaitWhile starts waiting on check 2. Three
// frames add checks 3 to 5, and the frame after flag turns false makes check 6 and ends the wait.
TEST(RoutineRunnerTest, ConditionWaitsAreTestedAtOnceThenOncePerFrame)
{
    World world;
    RoutineRunner runner(world);
    bool flag = true;
    int checks = 0;
    std::string log;
    auto routine = [](bool& flag, int& checks, std::string& log) -> Routine {
        // The comma expression counts the call and then yields flag as the result.
        co_await WaitUntil([&] { return ++checks, flag; });
        log += "until;";
        co_await WaitWhile([&] { return ++checks, flag; });
        log += "while;";
    };
    runner.Start(routine(flag, checks, log));
    EXPECT_EQ(log, "until;") << "a condition that already holds does not wait";
    world.RunFrames(3);
    EXPECT_EQ(log, "until;");
    flag = false;
    world.Frame(Frame);
    EXPECT_EQ(log, "until;while;");
    EXPECT_EQ(checks, 6) << "twice when awaited, then once per frame";
}

// Start runs Instant and the first child up to its wait. Frame 1 finishes that child and starts
// the second, frame 2 throws into the parent's catch and starts the third, and frame 3 throws past
// the parent and ends the routine. The last two frames have nothing to resume.
TEST(RoutineRunnerTest, NestedRoutinesRunInsideTheirParentAndPassExceptionsUp)
{
    World world;
    RoutineRunner runner(world);
    std::string log;
    int alive = 0;
    struct Helpers {
        static Routine Child(std::string& log, int& alive, bool fail)
        {
            Alive guard(alive);
            log += "child;";
            co_await WaitForFrame();
            if (fail)
                throw std::runtime_error("child failed");
            log += "child done;";
        }
        static Routine Instant(std::string& log)
        {
            log += "instant;";
            // Makes this a coroutine although it has no wait. The parent carries on within the
            // same Start call, so "child;" follows without a frame between.
            co_return;
        }
        static Routine Parent(std::string& log, int& alive)
        {
            Alive guard(alive);
            co_await Instant(log);
            co_await Child(log, alive, false);
            log += "parent;";
            try {
                co_await Child(log, alive, true);
            } catch (const std::runtime_error& error) {
                log += std::string("caught ") + error.what() + ";";
            }
            co_await Child(log, alive, true); // not caught: ends the routine
            log += "never;";
        }
    };
    // Set up before the routine starts, so that the message logged during a later frame is
    // captured.
    LogCapture capture;
    runner.Start(Helpers::Parent(log, alive));
    EXPECT_EQ(log, "instant;child;");
    world.RunFrames(5);
    EXPECT_EQ(log, "instant;child;child done;parent;child;caught child failed;child;");
    EXPECT_TRUE(capture.Contains("a routine ended with an exception: child failed"));
    // The uncaught exception has to destroy the guards of both the child and the parent for this
    // to reach zero.
    EXPECT_EQ(alive, 0);
}

TEST(RoutineRunnerTest, StoppingEndsTheRoutineAndFreesItsFrames)
{
    World world;
    int alive = 0;
    std::string log;
    auto runner = std::make_unique<RoutineRunner>(world);
    RoutineHandle first = runner->Start(Steps(log, alive));
    RoutineHandle second = runner->Start(Steps(log, alive));
    EXPECT_EQ(alive, 2);
    // The routine is suspended at a wait, so its frame is freed within the call and the count
    // drops from 2 to 1 before any frame runs.
    runner->Stop(first);
    EXPECT_FALSE(first.Running());
    EXPECT_EQ(alive, 1);
    world.RunFrames(1);
    EXPECT_EQ(log, "aab") << "only the second one went on";

    // Stopping itself from inside: it ends at its next wait.
    RoutineHandle self;
    // The handle is passed by reference because it is still empty while Start runs the first part.
    // The routine reads it after its first wait, when the assignment below has been made.
    auto selfStopping = [](RoutineRunner& runner, RoutineHandle& self, std::string& log, int& alive) -> Routine {
        Alive guard(alive);
        co_await WaitForFrame();
        // The coroutine is still executing and cannot be destroyed here, so "x" is still written
        // and the routine ends at the wait that follows.
        runner.Stop(self);
        log += "x";
        co_await WaitForFrame();
        log += "never";
    };
    self = runner->Start(selfStopping(*runner, self, log, alive));
    world.RunFrames(3);
    EXPECT_FALSE(self.Running());
    // In the first of the three frames the older routine adds "c" before the newer one adds "x",
    // which is the order they were started in.
    EXPECT_EQ(log, "aabcx");

    runner->Start(Steps(log, alive));
    runner->Start(Steps(log, alive));
    runner->StopAll();
    EXPECT_EQ(alive, 0);
    runner->Start(Steps(log, alive));
    runner.reset(); // a runner that goes away takes its routines with it
    EXPECT_EQ(alive, 0);
    // Runs a frame with the runner gone, which would reach a destroyed object if the scheduler
    // still listed it.
    world.RunFrames(1);
}

TEST(RoutineRunnerTest, RoutinesEndWithTheirOwnersObjectButNotWithADisabledComponent)
{
    World world;
    Object* object = world.CreateObject("owner");
    auto& owner = object->AddComponent<Owner>();
    int alive = 0;
    std::string log;
    auto forever = [](std::string& log, int& alive) -> Routine {
        Alive guard(alive);
        for (;;) {
            co_await WaitForFrame();
            log += ".";
        }
    };
    // The routine has no end of its own, so whatever ends it below comes from the owner. Each
    // resume adds one dot.
    RoutineHandle handle = owner.routines.Start(forever(log, alive));
    owner.SetEnabled(false);
    world.RunFrames(2);
    EXPECT_EQ(log, "..") << "disabling the component alone keeps its routines";

    object->SetActive(false);
    world.RunFrames(1);
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(alive, 0);
    object->SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(log, "..") << "reactivation does not bring it back";

    object->SetActive(false);
    LogCapture capture;
    EXPECT_FALSE(owner.routines.Start(forever(log, alive)));
    EXPECT_TRUE(capture.Contains("'owner' is inactive or destroyed"));
    EXPECT_EQ(alive, 0);

    object->SetActive(true);
    owner.routines.Start(forever(log, alive));
    // The routine is not resumed in the frame that carries out the destruction, so no third dot
    // appears. That frame also frees the component, so owner must not be used afterwards.
    world.Destroy(object);
    world.RunFrames(1);
    EXPECT_EQ(log, "..");
    EXPECT_EQ(alive, 0);
}

TEST(RoutineRunnerTest, TearingDownTheWorldFreesEveryRoutine)
{
    int alive = 0;
    std::string log;
    // Declared outside the block so that this runner is still there after the world has gone,
    // while the component's runner goes with its object.
    std::unique_ptr<RoutineRunner> outliving;
    {
        World world;
        Owner& owner = world.CreateObject("o")->AddComponent<Owner>();
        owner.routines.Start(Steps(log, alive));
        outliving = std::make_unique<RoutineRunner>(world);
        outliving->Start(Steps(log, alive));
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
    LogCapture capture;
    EXPECT_FALSE(outliving->Start(Steps(log, alive))) << "a runner whose world is gone starts nothing";
    EXPECT_EQ(alive, 0);
}
