// The order of work inside a frame and the fixed steps that scaled time owes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/scene/World.h"
#include "engine/scene/testing/SceneTesting.h"

using namespace Engine;
using Engine::Testing::Journal;
using Engine::Testing::Recorder;

namespace {

// Writes the world's hooks into the journal that the component recorder also uses, so one list
// shows how the two interleave.
class HookRecorder : public IWorldSubsystem {
public:
    explicit HookRecorder(Journal& journal)
        : _journal(journal)
    {
    }
    void OnFrameStart() override { _journal.push_back("hook.FrameStart"); }
    // std::to_string prints six decimals, so a step of 0.02 reads "0.020000" in the expected
    // lists.
    void OnPhysicsStep(float dt) override { _journal.push_back("hook.PhysicsStep(" + std::to_string(dt) + ")"); }
    void OnAfterPhysicsStep() override { _journal.push_back("hook.AfterPhysicsStep"); }
    void OnFixedStepEnd() override { _journal.push_back("hook.FixedStepEnd"); }
    void OnUpdate() override { _journal.push_back("hook.Update"); }
    void OnLateUpdate() override { _journal.push_back("hook.LateUpdate"); }
    void OnRender() override { _journal.push_back("hook.Render"); }
    void OnObjectDestroyed(Object& object) override
    {
        _journal.push_back("hook.ObjectDestroyed(" + object.Name() + ")");
    }

private:
    // The tests declare the journal before the world, so it is destroyed after the subsystem that
    // refers to it.
    Journal& _journal;
};

class StepCounter : public Component {
public:
    int steps = 0;
    float lastDelta = 0.0f;
    void FixedUpdate() override
    {
        ++steps;
        lastDelta = GetTime().deltaTime;
    }
};

} // namespace

TEST(FrameLoopTest, OneFrameRunsStepsThenFrameCallbacksThenRenderThenFrees)
{
    Journal journal;
    World world;
    world.AddSubsystem(std::make_unique<HookRecorder>(journal));
    Object* object = world.CreateObject("o");
    object->AddComponent<Recorder>(journal, "R");
    journal.clear();
    world.Frame(0.04); // two steps of 0.02
    // Requested between frames. In the next frame the component gets no FixedUpdate or Update, but
    // its OnDisable and OnDestroy wait until after the render hook, followed by the notice that
    // the object is destroyed.
    world.Destroy(object);
    journal.clear();
    world.Frame(0.02);
    EXPECT_EQ(journal,
        (Journal{"hook.FrameStart", "hook.PhysicsStep(0.020000)", "hook.AfterPhysicsStep", "hook.FixedStepEnd",
            "hook.Update", "hook.LateUpdate", "hook.Render", "R.OnDisable", "R.OnDestroy", "hook.ObjectDestroyed(o)"}));
}

TEST(FrameLoopTest, FirstFrameOrderWithTwoSteps)
{
    Journal journal;
    World world;
    world.AddSubsystem(std::make_unique<HookRecorder>(journal));
    world.CreateObject("o")->AddComponent<Recorder>(journal, "R");
    // Drops what attaching the component wrote, so the list begins with the frame itself.
    journal.clear();
    world.Frame(0.04);
    // Start comes once, before the first step. Each step then runs through to its FixedStepEnd
    // hook before the next begins, and the components' Update and LateUpdate come before the hooks
    // of the same name.
    EXPECT_EQ(journal,
        (Journal{"hook.FrameStart", "R.Start", "R.FixedUpdate", "hook.PhysicsStep(0.020000)", "hook.AfterPhysicsStep",
            "hook.FixedStepEnd", "R.FixedUpdate", "hook.PhysicsStep(0.020000)", "hook.AfterPhysicsStep",
            "hook.FixedStepEnd", "R.Update", "hook.Update", "R.LateUpdate", "hook.LateUpdate", "hook.Render"}));
}

struct StepCase {
    float timeScale;
    float fixedDeltaTime;
    int frames;
    double frameSeconds;
};

class FixedStepCount : public ::testing::TestWithParam<StepCase> { };

// The steps over a run match the scaled time simulated, whatever the frame
// length: the owed remainder carries over between frames.
TEST_P(FixedStepCount, StepsOverARunMatchScaledTime)
{
    const StepCase c = GetParam();
    World world;
    Time& time = world.GetTime();
    time.timeScale = c.timeScale;
    time.fixedDeltaTime = c.fixedDeltaTime;
    auto& counter = world.CreateObject("counter")->AddComponent<StepCounter>();
    world.RunFrames(c.frames, c.frameSeconds);

    const double scaled = c.frames * c.frameSeconds * static_cast<double>(c.timeScale);
    const double step = static_cast<double>(c.fixedDeltaTime);
    // For the race settings, 60 frames of 1/60 s at 1.35 give 1.35 s, and 1.35 / 0.02 = 67.5, so
    // 67 steps. The small addend keeps rounding just below a whole number from costing a step.
    const int expected = static_cast<int>(std::floor(scaled / step + 1e-6));
    EXPECT_EQ(counter.steps, expected);
    EXPECT_EQ(time.fixedStepCount, expected);
    EXPECT_NEAR(time.time, scaled, 1e-6);
    EXPECT_NEAR(time.unscaledTime, c.frames * c.frameSeconds, 1e-9);
    // What is owed is always less than one step, and adding it to the stepped time gives the
    // scaled time. In the race case 67 steps make 1.34 s and 0.01 s is owed.
    EXPECT_GE(world.GetClock().Owed(), 0.0);
    EXPECT_LT(world.GetClock().Owed(), step);
    EXPECT_NEAR(time.fixedTime + world.GetClock().Owed(), time.time, 1e-6);
    // In the paused case FixedUpdate never runs, so lastDelta keeps its initial zero.
    if (expected > 0) {
        EXPECT_FLOAT_EQ(counter.lastDelta, c.fixedDeltaTime) << "deltaTime reads the step inside FixedUpdate";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, FixedStepCount,
    ::testing::Values(StepCase{1.35f, 0.02f, 60, 1.0 / 60}, // the race settings: 67 steps, 1.35 s
        StepCase{1.0f, 0.02f, 60, 1.0 / 60}, StepCase{1.0f, 0.02f, 50, 0.02}, StepCase{0.5f, 0.02f, 120, 1.0 / 60},
        StepCase{1.35f, 0.02f, 7, 0.1}, StepCase{0.0f, 0.02f, 60, 1.0 / 60}, StepCase{2.7f, 0.027f, 90, 1.0 / 30}));

TEST(FrameLoopTest, RaceSettingsGiveOneOrTwoStepsPerFrameInAFixedPattern)
{
    World world;
    world.GetTime().timeScale = 1.35f;
    world.GetTime().fixedDeltaTime = 0.02f;
    auto& counter = world.CreateObject("counter")->AddComponent<StepCounter>();
    std::string pattern;
    for (int i = 0; i < 8; ++i) {
        const int before = counter.steps;
        world.Frame(Time::HeadlessFrameSeconds);
        pattern += std::to_string(counter.steps - before);
    }
    // 0.0225 s of game time per frame against 0.02 s steps.
    EXPECT_EQ(pattern, "11111112");
    // Brings the run to 60 frames, or 1.35 s of game time, which holds 67 whole steps.
    world.RunFrames(52);
    EXPECT_EQ(counter.steps, 67);
}

TEST(FrameLoopTest, ClockSanitisesBadSettingsAndStallsAreCapped)
{
    World world;
    Time& time = world.GetTime();
    auto& counter = world.CreateObject("counter")->AddComponent<StepCounter>();
    time.timeScale = -3.0f;
    world.Frame(1.0);
    EXPECT_EQ(counter.steps, 0) << "negative scale counts as paused";
    time.timeScale = 1.0f;
    time.fixedDeltaTime = 0.0f; // would loop for ever
    world.Frame(0.1);
    // 0.1 s at the fallback length gives 0.1 / 0.02 = 5 steps.
    EXPECT_EQ(counter.steps, 5) << "an unusable step length falls back to 0.02";
    time.fixedDeltaTime = 0.02f;
    counter.steps = 0;
    world.Frame(10.0); // a stall
    // The capped third of a second holds 16 whole steps, as 0.3333 / 0.02 is about 16.7. The
    // unscaled delta below still reports the full 10 s.
    EXPECT_EQ(counter.steps, 16) << "at most maximumDeltaTime (1/3 s) per frame";
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime, 10.0f);
    world.Frame(std::nan(""));
    // A frame length that is not a number counts as zero. The comparison would also fail on NaN
    // itself, which equals nothing.
    EXPECT_EQ(time.unscaledDeltaTime, 0.0f);
}

TEST(FrameLoopTest, WorldsSideBySideKeepTheirOwnClocksAndObjects)
{
    World first;
    World second;
    first.GetTime().timeScale = 2.0f;
    auto& a = first.CreateObject("a")->AddComponent<StepCounter>();
    auto& b = second.CreateObject("b")->AddComponent<StepCounter>();
    first.RunFrames(30);
    second.RunFrames(15);
    // 30 frames at scale 2 make 1 s and 50 steps, while 15 frames at scale 1 make 0.25 s, or 12.5
    // steps, of which 12 have run.
    EXPECT_EQ(a.steps, 50);
    EXPECT_EQ(b.steps, 12);
    EXPECT_EQ(first.FindObject("b"), nullptr);
    // An object of another world is refused, both as the target of Destroy and as a parent.
    EXPECT_THROW(first.Destroy(second.FindObject("b")), std::invalid_argument);
    EXPECT_THROW(second.CreateObject("x", first.FindObject("a")), std::invalid_argument);
}

TEST(FrameLoopTest, FrameInsideAFrameIsRefused)
{
    World world;
    class Reentrant : public Component {
    public:
        bool threw = false;
        void Update() override
        {
            // Caught inside Update so that the outer frame can finish. The refused call must not
            // count as a frame, so frameCount ends at 1.
            try {
                GetWorld().Frame(0.01);
            } catch (const std::logic_error&) {
                threw = true;
            }
        }
    };
    auto& r = world.CreateObject("r")->AddComponent<Reentrant>();
    world.Frame(0.01);
    EXPECT_TRUE(r.threw);
    EXPECT_EQ(world.GetTime().frameCount, 1);
}

TEST(FrameLoopTest, SubsystemsAreFoundByTypeOrBase)
{
    class Physics : public IWorldSubsystem { };
    class Renderer : public IWorldSubsystem { };
    class GlRenderer : public Renderer { };
    World world;
    EXPECT_EQ(world.GetSubsystem<Physics>(), nullptr);
    Physics& physics = world.AddSubsystem(std::make_unique<Physics>());
    GlRenderer& gl = world.AddSubsystem(std::make_unique<GlRenderer>());
    EXPECT_EQ(world.GetSubsystem<Physics>(), &physics);
    // A lookup by base class finds the derived subsystem, so callers need not know which renderer
    // was added.
    EXPECT_EQ(world.GetSubsystem<Renderer>(), &gl);
    EXPECT_EQ(world.GetSubsystem<GlRenderer>(), &gl);
    // A second subsystem of the same type is refused with an exception, and the first one stays.
    EXPECT_THROW(world.AddSubsystem(std::make_unique<Physics>()), std::logic_error);
}

// Notes, as it is torn down, whether a subsystem of type T is still found.
template <typename T> class FindsAtTeardown : public IWorldSubsystem {
public:
    FindsAtTeardown(World& world, bool& found)
        : _world(world)
        , _found(found)
    {
    }
    // Asks the world while it is being torn down, so GetSubsystem has to work at that point. The
    // result goes to a variable of the test that outlives the world.
    ~FindsAtTeardown() override { _found = _world.GetSubsystem<T>() != nullptr; }

private:
    World& _world;
    bool& _found;
};

TEST(FrameLoopTest, SubsystemsGoLastFirstAndOneGoneIsNotFoundByTheRest)
{
    class Physics : public IWorldSubsystem { };
    class Audio : public IWorldSubsystem { };
    // Both flags start at the opposite of the expected result, so a destructor that never ran
    // would fail the test.
    bool physicsFound = false;
    bool audioFound = true;
    {
        // Teardown runs in reverse: Audio goes first, then the second finder, which still sees
        // Physics, then Physics, and last the first finder, which no longer sees Audio.
        World world;
        world.AddSubsystem(std::make_unique<FindsAtTeardown<Audio>>(world, audioFound));
        world.AddSubsystem(std::make_unique<Physics>());
        world.AddSubsystem(std::make_unique<FindsAtTeardown<Physics>>(world, physicsFound));
        world.AddSubsystem(std::make_unique<Audio>());
    }
    EXPECT_TRUE(physicsFound) << "made before the one asking, gone after it";
    EXPECT_FALSE(audioFound) << "already torn down: not found, never a dangling pointer";
}
