/*
 * Checks the tween manager's values, callbacks and handle states against numbers that can be
 * worked out by hand. Most tests create a tween on the fixture's manager, move time on with Step
 * and compare what the setter wrote. The tests that need game time, transforms or destroyed
 * objects use the manager of a World instead, where running frames moves the time on. Callbacks
 * and setters write to locals captured by reference, so a tween must be finished or killed before
 * those locals go.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace Engine {
namespace {

// A float property with a tween manager advanced by hand, 0.1 s per step.
class TweenTest : public testing::Test {
protected:
    TweenManager tweens;
    float value = 0.0f;
    // Both lambdas go through the fixture, so a test can also change value directly and the tween
    // reads or overwrites that same float.
    std::function<float()> get = [this] { return value; };
    std::function<void(float)> set = [this](float v) { value = v; };

    void Step(int steps = 1, float seconds = 0.1f)
    {
        // Both arguments get the same length, so fixture tests see no difference between game time
        // and real time.
        for (int i = 0; i < steps; ++i)
            tweens.Update(seconds, seconds);
    }
};

TEST_F(TweenTest, DefaultEasingIsOutQuadAndTheStartIsReadWhenItStarts)
{
    Tween t = tweens.To<float>(get, set, 10.0f, 1.0f);
    value = 2.0f; // changed after creation, before the first update
    Step(5);
    // Halfway, the default ease gives 1 - 0.5 * 0.5 = 0.75, so the value is 2 + 8 * 0.75 = 8. A
    // start read at creation would give 7.5 instead.
    EXPECT_NEAR(value, 2.0f + 8.0f * 0.75f, 1e-4f);
    Step(5);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive()); // auto-killed on completion
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, DelayHoldsEverythingBack)
{
    int starts = 0;
    tweens.To<float>(get, set, 1.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    value = 7.0f;
    // Four steps make 0.4 s, still inside the 0.5 s delay, so neither the setter nor OnStart may
    // have run.
    Step(4);
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(starts, 0);
    Step(2); // 0.6 s: 0.1 s into the tween
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(value, 7.0f + (1.0f - 7.0f) * 0.1f, 1e-4f);
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndForever)
{
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // At a loop boundary Restart already shows the start of the next loop, hence 0 after 0.5
        // s, while the last loop stays at its end. Incremental adds the whole change per loop, so
        // its second loop runs from 1 to 2. The repeated last number checks that a finished tween
        // leaves the value alone.
        std::vector<float> expected; // value after each 0.25 s, a 0 -> 1 linear tween of 0.5 s
        int stepCompletes;
        bool completes;
    } const cases[] = {
        {"restart", 2, LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 2, true},
        {"yoyo", 3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 3, true},
        {"incremental", 2, LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.0f}, 2, true},
        {"forever", -1, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f}, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        int stepCompletes = 0;
        bool completed = false;
        Tween t = tweens.FromTo<float>(set, 0.0f, 1.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++stepCompletes; })
                      .OnComplete([&] { completed = true; });
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            Step(1, 0.25f);
            EXPECT_NEAR(value, c.expected[i], 1e-5f) << "after step " << i + 1;
        }
        EXPECT_EQ(stepCompletes, c.stepCompletes);
        EXPECT_EQ(completed, c.completes);
        // The endless case would otherwise go on writing value during later steps, and its
        // callbacks refer to locals that end with this iteration.
        t.Kill();
    }
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeIsStopped)
{
    World world;
    world.GetTime().timeScale = 0.0f;
    TweenManager& manager = TweenManager::For(world);
    EXPECT_EQ(&TweenManager::For(world), &manager); // one per world
    float real = 0.0f, game = 0.0f;
    manager.FromTo<float>([&](float v) { real = v; }, 0.0f, 1.0f, 0.5f).SetUpdate(true).SetEase(Ease::Linear);
    manager.FromTo<float>([&](float v) { game = v; }, 0.0f, 1.0f, 0.5f).SetEase(Ease::Linear);
    world.RunFrames(15); // a quarter second at 60 fps
    EXPECT_NEAR(real, 0.5f, 1e-3f);
    EXPECT_EQ(game, 0.0f);
    // Together that is 0.75 s of real time, past the 0.5 s length, so the real-time tween has
    // finished while the other has not moved.
    world.RunFrames(30);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_EQ(game, 0.0f);
    world.GetTime().timeScale = 2.0f;
    // At double speed, a quarter second of frames is 0.5 s of game time, exactly the length of the
    // waiting tween.
    world.RunFrames(15);
    EXPECT_NEAR(game, 1.0f, 1e-3f);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens)
{
    // Only the addresses of a and b matter: they serve as targets to find tweens by, and their
    // values are not read.
    int a = 0, b = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    bool completed = false;
    tweens.FromTo<float>([&](float v) { x = v; }, 0.0f, 1.0f, 1.0f).SetTarget(&a);
    tweens.FromTo<float>([&](float v) { y = v; }, 0.0f, 1.0f, 1.0f).SetTarget(&a).OnComplete([&] { completed = true; });
    tweens.FromTo<float>([&](float v) { z = v; }, 0.0f, 1.0f, 1.0f).SetTarget(&b);
    Step(2);
    EXPECT_TRUE(tweens.IsTweening(&a));
    EXPECT_EQ(tweens.Kill(&a), 2);
    EXPECT_FALSE(tweens.IsTweening(&a));
    const float xAtKill = x;
    Step(3);
    EXPECT_EQ(x, xAtKill);
    EXPECT_FALSE(completed);
    // z has run for 0.5 s, x only for the 0.2 s before the kill.
    EXPECT_GT(z, x);
    EXPECT_TRUE(tweens.IsTweening(&b));
    EXPECT_EQ(tweens.Kill(&a), 0);

    // Killing with completion jumps to the end and says so.
    tweens.FromTo<float>([&](float v) { y = v; }, 0.0f, 5.0f, 1.0f).SetTarget(&a).OnComplete([&] { completed = true; });
    Step(1);
    // One, not three: the two earlier tweens on this target are already gone.
    EXPECT_EQ(tweens.Kill(&a, true), 1);
    EXPECT_FLOAT_EQ(y, 5.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens)
{
    int updates = 0;
    // Declared before the tween is made because the callback captures it by reference and needs
    // the handle that is assigned afterwards.
    Tween self;
    self = tweens.To<float>(get, set, 1.0f, 1.0f).OnUpdate([&] {
        if (++updates == 2)
            self.Kill();
    });
    bool followUpStarted = false;
    // 0.15 s falls within the second step, the same one in which the other tween kills itself.
    // KillAll therefore runs inside an update, from the callback of a tween it kills too.
    tweens.DelayedCall(0.15f, [&] {
        tweens.KillAll();
        tweens.DelayedCall(0.0f, [&] { followUpStarted = true; });
    });
    Step(2);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(followUpStarted); // made during an update: runs in the next one
    Step(1);
    EXPECT_TRUE(followUpStarted);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, PauseRestartCompleteAndAutoKill)
{
    Tween t = tweens.FromTo<float>(set, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Step(3);
    t.Pause();
    Step(3);
    EXPECT_NEAR(value, 0.3f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(1);
    EXPECT_NEAR(value, 0.4f, 1e-5f);
    t.Complete();
    EXPECT_FLOAT_EQ(value, 1.0f);
    // One more update after completion gives the manager its chance to drop the tween, which it
    // must not take here.
    Step(1);
    EXPECT_TRUE(t.IsActive()); // kept: auto-kill is off
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    // Restart shows the start value at once, without waiting for an update.
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(5);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, FromRelativeAndIntegerTweens)
{
    value = 3.0f;
    // From swaps the ends: the given 10 is the start, and the 3 read from the getter becomes the
    // end.
    tweens.From<float>(get, set, 10.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(value, 10.0f); // at once, before any update
    Step(10);
    EXPECT_FLOAT_EQ(value, 3.0f);

    // Relative adds the given 2 to the start value 3, so the tween ends at 5.
    tweens.To<float>(get, set, 2.0f, 1.0f).SetRelative();
    Step(10);
    EXPECT_FLOAT_EQ(value, 5.0f);

    int coins = 0;
    std::vector<int> shown;
    tweens
        .FromTo<int>(
            [&](int v) {
                shown.push_back(v);
                coins = v;
            },
            0, 5, 1.0f)
        .SetEase(Ease::Linear);
    // Steps of an eighth are exact in binary, so the fourth value is a true 2.5 and really tests
    // the rounding of halves.
    Step(4, 0.125f); // 0.625, 1.25, 1.875, 2.5
    EXPECT_EQ(shown, (std::vector<int>{1, 1, 2, 2})); // halves round to even
    Step(4, 0.125f);
    EXPECT_EQ(coins, 5);
}

TEST_F(TweenTest, ColoursAndFades)
{
    Color colour = Color::Red();
    tweens.To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color::Blue(), 1.0f).SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(colour.r, 0.5f, 1e-5f);
    EXPECT_NEAR(colour.b, 0.5f, 1e-5f);
    // The first tween is only halfway and would go on writing all of colour during the fade below.
    tweens.KillAll();

    // A fade leaves red, green and blue to whoever else changes them.
    colour = Color::White();
    tweens.Fade([&] { return colour; }, [&](Color c) { colour = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(5);
    // Changed between two updates: a fade that wrote back a colour remembered from its start would
    // return green to 1.
    colour.g = 0.25f;
    Step(1);
    EXPECT_NEAR(colour.a, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(colour.g, 0.25f);
}

TEST_F(TweenTest, PunchSwingsOutAndComesBackToRest)
{
    Vector3 scale = Vector3::One();
    auto getScale = [&] { return scale; };
    auto setScale = [&](Vector3 v) { scale = v; };
    tweens.Punch<Vector3>(getScale, setScale, Vector3(1.6f, 1.6f, 1.6f), 0.8f, 1, 1.0f);
    Step(4); // half way: the one swing is at its height
    // The offset at the height of the swing is the full punch, so 1 + 1.6 = 2.6.
    EXPECT_NEAR(scale.x, 2.6f, 1e-4f);
    Step(4);
    EXPECT_EQ(scale, Vector3::One());

    // The lowest offset from the rest scale of 1; it stays 0 unless the scale dips below its
    // start.
    float peakBack = 0.0f;
    tweens.Punch<Vector3>(
        getScale,
        [&](Vector3 v) {
            scale = v;
            peakBack = std::min(peakBack, v.x - 1.0f);
        },
        Vector3(0.22f, 0.22f, 0.22f), 0.28f, 6, 0.0f);
    Step(20, 0.01f);
    EXPECT_EQ(peakBack, 0.0f); // elasticity 0 never swings back past the start
    Step(10, 0.01f);
    EXPECT_EQ(scale, Vector3::One());
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsAtRest)
{
    Vector2 p(10.0f, 5.0f);
    std::vector<Vector2> seen;
    // With five shakes, fading and no randomness, the x offsets peak at +4, -3.2, +2.4, -1.6 and
    // +0.8. So x reaches about 14 and 6.8, beyond both limits tested below.
    tweens.Shake<Vector2>([&] { return p; },
        [&](Vector2 v) {
            p = v;
            seen.push_back(v);
        },
        1.0f, Vector2(4.0f, 0.0f), 5, 0.0f, false, true);
    // 1.1 s runs past the end of the 1 s shake, so the last write is the resting place.
    Step(110, 0.01f);
    EXPECT_EQ(p, Vector2(10.0f, 5.0f));
    bool left = false, right = false;
    for (const Vector2& v : seen) {
        EXPECT_LE(std::abs(v.x - 10.0f), 4.0f + 1e-4f);
        EXPECT_EQ(v.y, 5.0f); // no strength on y, no randomness: y never moves
        left = left || v.x < 8.0f;
        right = right || v.x > 12.0f;
    }
    EXPECT_TRUE(left && right);
}

// A component whose value a tween drives; destroyed mid-tween.
class Gauge : public Component {
public:
    float fill = 0.0f;
    // Points to a counter outside the component, so the count can still be read after the
    // component is gone. It must be set before the first Set.
    int* writes = nullptr;
    void Set(float v)
    {
        fill = v;
        ++*writes;
    }
};

TEST(TweenLink, TweensOfDestroyedTargetsStopWithoutTouchingThem)
{
    World world;
    TweenManager& tweens = TweenManager::For(world);
    int writes = 0;
    Object* object = world.CreateObject("Gauge");
    Gauge& gauge = object->AddComponent<Gauge>();
    gauge.writes = &writes;
    Gauge* g = &gauge;
    bool killedCallback = false, completed = false;
    // The lambdas hold a bare pointer, so the link is what must keep them from being called once
    // the component is destroyed.
    tweens.To<float>([g] { return g->fill; }, [g](float v) { g->Set(v); }, 1.0f, 1.0f)
        .SetLink(MakeHandle(g))
        .OnComplete([&] { completed = true; })
        .OnKill([&] { killedCallback = true; });
    Tween move = tweens.MoveLocal(object->GetTransform(), Vector3(5, 0, 0), 1.0f);
    world.RunFrames(6);
    ASSERT_GT(writes, 0);
    EXPECT_TRUE(tweens.IsTweening(&object->GetTransform()));
    const int writesBefore = writes;
    world.Destroy(object);
    // Two seconds, twice the length of the tweens: had they lived on, they would have written and
    // completed by now.
    world.RunFrames(120); // the object's memory is gone after the first of these
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(killedCallback); // no callback may reach into a dead target
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    move.Kill(true); // a stale handle is harmless
}

TEST(TweenTransforms, ShortcutsTargetTheTransform)
{
    World world;
    TweenManager& tweens = TweenManager::For(world);
    Object* object = world.CreateObject("Box");
    Transform& t = object->GetTransform();
    tweens.Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear);
    tweens.MoveLocal(t, Vector3(0, 3, 0), 0.5f);
    world.RunFrames(15);
    EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-3f);
    // Both shortcuts are found by the transform's address although no target was set here.
    EXPECT_EQ(tweens.Kill(&t), 2);
    world.RunFrames(30);
    EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-3f);
}

TEST_F(TweenTest, EmptyHandlesAndBadNumbersAreHarmless)
{
    Tween none;
    none.SetEase(Ease::InBack).SetDelay(1.0f).Kill(true);
    none.Pause();
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Duration(), 0.0f);

    // The unusable duration counts as zero, so a single update must reach the end even though
    // neither of its time arguments is a usable step.
    Tween t = tweens.FromTo<float>(set, 0.0f, 1.0f, NAN).SetDelay(-4.0f).SetTimeScale(INFINITY);
    tweens.Update(NAN, -1.0f);
    EXPECT_FLOAT_EQ(value, 1.0f); // zero length: straight to the end
    tweens.To<float>(get, set, 0.0f, 1.0f).SetEase([](float) { return NAN; });
    Step(5);
    EXPECT_TRUE(std::isfinite(value));
}

} // namespace
} // namespace Engine
