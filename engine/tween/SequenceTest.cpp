#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"

namespace Engine {
namespace {

// What happened, and how far into the sequence it was when it did.
using Events = std::vector<std::pair<std::string, float>>;

class SequenceTest : public testing::Test {
protected:
    TweenManager tweens;
    float clock = 0.0f; // seconds fed to the manager so far
    Events events;

    void Step(int steps, float seconds = 0.1f)
    {
        for (int i = 0; i < steps; ++i) {
            clock += seconds;
            tweens.Update(seconds, seconds);
        }
    }
    std::function<void()> Note(std::string name)
    {
        return [this, name] { events.emplace_back(name, clock); };
    }
    Tween Value(float& target, float from, float to, float seconds)
    {
        return tweens.FromTo<float>([&target](float v) { target = v; }, from, to, seconds).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, CallbacksFireInOrderAtTheirTimes)
{
    float x = 0.0f;
    Sequence s = tweens.CreateSequence();
    s.AppendCallback(Note("start"))
        .Append(Value(x, 0.0f, 1.0f, 1.0f).OnComplete(Note("tween done")))
        .AppendCallback(Note("after tween"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after interval"))
        .InsertCallback(0.25f, Note("inserted"));
    s.OnComplete(Note("sequence done"));
    Step(20);
    const Events expected = {{"start", 0.1f}, {"inserted", 0.3f}, {"tween done", 1.0f}, {"after tween", 1.0f},
        {"after interval", 1.5f}, {"sequence done", 1.5f}};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].first, expected[i].first);
        EXPECT_NEAR(events[i].second, expected[i].second, 1e-4f) << expected[i].first;
    }
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_NEAR(s.Duration(), 1.5f, 1e-6f);
}

TEST_F(SequenceTest, AppendJoinInsertAndPrependPlaceTheirTweens)
{
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    Sequence s = tweens.CreateSequence();
    s.Append(Value(a, 0.0f, 1.0f, 1.0f))
        .Join(Value(b, 0.0f, 1.0f, 0.5f)) // with a
        .Append(Value(c, 0.0f, 1.0f, 1.0f)) // after a
        .Insert(0.5f, Value(d, 0.0f, 1.0f, 0.5f))
        .PrependInterval(1.0f); // everything one second later
    Step(14); // 0.4 s into the timeline
    EXPECT_NEAR(a, 0.4f, 1e-4f);
    EXPECT_NEAR(b, 0.8f, 1e-4f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(d, 0.0f); // not reached yet: untouched
    Step(6);
    EXPECT_NEAR(d, 1.0f, 1e-4f);
    EXPECT_NEAR(c, 0.0f, 1e-4f);
    Step(5);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    EXPECT_NEAR(s.Duration(), 3.0f, 1e-5f);
}

TEST_F(SequenceTest, RestartLoopsReplayItemsAndCallbacks)
{
    float x = 0.0f;
    Sequence s = tweens.CreateSequence();
    s.AppendCallback(Note("begin")).Append(Value(x, 2.0f, 3.0f, 0.4f)).SetLoops(3);
    s.OnStepComplete(Note("loop"));
    Step(2);
    EXPECT_NEAR(x, 2.5f, 1e-4f);
    Step(3); // 0.5: the second pass, 0.1 in
    EXPECT_NEAR(x, 2.25f, 1e-4f);
    Step(10);
    EXPECT_FLOAT_EQ(x, 3.0f);
    int begins = 0, loops = 0;
    for (const auto& e : events) {
        begins += e.first == "begin";
        loops += e.first == "loop";
    }
    EXPECT_EQ(begins, 3);
    EXPECT_EQ(loops, 3);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards)
{
    float x = 0.0f, y = 0.0f;
    Sequence s = tweens.CreateSequence();
    s.Append(Value(x, 0.0f, 1.0f, 0.5f)).Append(Value(y, 0.0f, 1.0f, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Step(10);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    Step(3); // 0.3 back from the end
    EXPECT_NEAR(y, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    Step(5); // 0.8 back from the end
    EXPECT_NEAR(x, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Step(5);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, StepsOnOnePropertyTakeTurnsAndEachStartsWhereTheLastEnded)
{
    // Fade in, hold, fade out: three steps on one value, the later ones
    // reading their start from it when their turn comes.
    float alpha = 0.2f;
    auto to = [&](float end, float seconds) {
        return tweens.To<float>([&alpha] { return alpha; }, [&alpha](float v) { alpha = v; }, end, seconds)
            .SetEase(Ease::Linear);
    };
    Sequence s = tweens.CreateSequence();
    s.Append(to(1.0f, 0.4f)).AppendInterval(0.4f).Append(to(0.0f, 0.4f)).SetLoops(2, LoopType::Yoyo);
    Step(2);
    EXPECT_NEAR(alpha, 0.6f, 1e-4f) << "the fade out, not yet started, leaves the fade in alone";
    Step(4);
    EXPECT_NEAR(alpha, 1.0f, 1e-4f) << "held";
    Step(3);
    EXPECT_NEAR(alpha, 0.75f, 1e-4f) << "the fade out starts from the fade in's end";
    Step(3);
    EXPECT_NEAR(alpha, 0.0f, 1e-4f);
    Step(3); // back through the fade out
    EXPECT_NEAR(alpha, 0.75f, 1e-4f);
    Step(6); // back through the hold and into the fade in
    EXPECT_NEAR(alpha, 0.8f, 1e-4f) << "the finished fade out no longer holds the value";
    Step(10);
    EXPECT_NEAR(alpha, 0.2f, 1e-4f);
}

TEST_F(SequenceTest, ItemsBelongToTheSequence)
{
    float x = 0.0f;
    int target = 0;
    Tween inner = Value(x, 0.0f, 1.0f, 1.0f).SetTarget(&target);
    Sequence s = tweens.CreateSequence();
    s.Append(inner).SetTarget(this);
    EXPECT_EQ(tweens.ActiveCount(), 1); // only the sequence runs at top level
    LogCapture log;
    inner.Kill();
    EXPECT_TRUE(log.Contains("through its sequence"));
    EXPECT_EQ(tweens.Kill(&target), 0); // found by the sequence's own target only
    Step(5);
    EXPECT_NEAR(x, 0.5f, 1e-4f);

    s.Append(Value(x, 0.0f, 9.0f, 1.0f)); // too late: it has started
    EXPECT_TRUE(log.Contains("cannot be changed"));
    EXPECT_EQ(tweens.Kill(this, true), 1);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, BadCompositionsAreRefused)
{
    LogCapture log;
    float x = 0.0f;
    Tween t = Value(x, 0.0f, 1.0f, 1.0f);
    Sequence first = tweens.CreateSequence();
    Sequence second = tweens.CreateSequence();
    first.Append(t);
    second.Append(t); // already in a sequence
    EXPECT_TRUE(log.Contains("one sequence"));
    first.Append(first); // itself
    second.Append(first);
    first.Append(second); // would hold its own holder
    EXPECT_NEAR(second.Duration(), 1.0f, 1e-6f);
    Sequence forever = tweens.CreateSequence();
    forever.Append(Value(x, 0.0f, 1.0f, 0.2f).SetLoops(-1));
    EXPECT_NEAR(forever.Duration(), 0.2f, 1e-6f); // plays once inside a sequence
    Step(20);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, ItemsOutlivingTheirFreedSequenceEndWithIt)
{
    LogCapture log;
    float x = 0.0f;
    Sequence inner = tweens.CreateSequence();
    Tween value = Value(x, 0.0f, 1.0f, 1.0f);
    {
        Sequence outer = tweens.CreateSequence();
        outer.Append(inner);
        outer.Kill();
    }
    Step(1); // the manager lets go of the killed outer sequence; only our handles remain
    inner.Append(value); // must not follow the way back to the freed holder
    EXPECT_TRUE(log.Contains("cannot be changed"));
    EXPECT_FALSE(inner.IsActive());
    inner.Kill(true);
    inner.Complete();
    inner.Restart();
    Step(3);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(inner.IsComplete());
}

TEST_F(SequenceTest, DelayedAndEmptySequences)
{
    Sequence empty = tweens.CreateSequence();
    empty.OnComplete(Note("empty"));
    Sequence late = tweens.CreateSequence();
    late.AppendCallback(Note("late")).SetDelay(0.35f);
    Step(5);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, "empty");
    EXPECT_NEAR(events[0].second, 0.1f, 1e-4f);
    EXPECT_EQ(events[1].first, "late");
    EXPECT_NEAR(events[1].second, 0.4f, 1e-4f);
}

} // namespace
} // namespace Engine
