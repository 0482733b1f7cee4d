/*
 * Checks how an event treats its handlers when the set of them changes at awkward moments: during
 * a raise, after the event is destroyed, on copying and after a throw. Handlers are lambdas that
 * write to locals, so comparing a string or counter after Invoke shows who ran and in what order.
 * A handler stays attached while its Subscription is held, which is why the results of Subscribe
 * are kept in variables.
 */
#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

using Engine::Event;
using Engine::Subscription;

TEST(EventTest, HandlersRunInSubscriptionOrderAndStopWhenDropped)
{
    Event<int> event;
    std::string calls;
    Subscription a = event.Subscribe([&](int v) { calls += "a" + std::to_string(v); });
    Subscription b = event.Subscribe([&](int v) { calls += "b" + std::to_string(v); });
    event.Invoke(1);
    a.Reset();
    event.Invoke(2);
    EXPECT_EQ(calls, "a1b1b2");
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, HandlerMayRemoveItselfAndOthersWhileRaised)
{
    Event<> event;
    std::string calls;
    Subscription first, second, third;
    // Assigned after declaration because this lambda captures the variables by reference and
    // resets them while it is running.
    first = event.Subscribe([&] {
        calls += "1";
        first.Reset();
        second.Reset();
    });
    second = event.Subscribe([&] { calls += "2"; });
    third = event.Subscribe([&] { calls += "3"; });
    event.Invoke();
    event.Invoke();
    // The first raise runs 1, which drops itself and 2 before 2 has its turn, then 3. The second
    // raise finds only 3.
    EXPECT_EQ(calls, "133");
}

TEST(EventTest, HandlerAddedWhileRaisedRunsFromTheNextRaise)
{
    Event<> event;
    int late = 0;
    std::optional<Subscription> added;
    Subscription adder = event.Subscribe([&] {
        // Subscribes once only, so the second raise counts just the handler added during the
        // first.
        if (!added)
            added = event.Subscribe([&] { ++late; });
    });
    event.Invoke();
    EXPECT_EQ(late, 0);
    event.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless)
{
    Subscription survivor;
    {
        Event<> event;
        survivor = event.Subscribe([] {});
        EXPECT_TRUE(survivor.Active());
    }
    EXPECT_FALSE(survivor.Active());
    survivor.Reset();
}

TEST(EventTest, OwnerDestroyedFromInsideAHandler)
{
    auto event = std::make_unique<Event<>>();
    int after = 0;
    // Destroys the event while its own Invoke is still on the stack.
    Subscription killer = event->Subscribe([&] { event.reset(); });
    Subscription next = event->Subscribe([&] { ++after; });
    event->Invoke();
    EXPECT_EQ(after, 1); // the raise in progress finishes safely
}

TEST(EventTest, CopiedEventStartsWithoutHandlers)
{
    Event<> original;
    int calls = 0;
    Subscription s = original.Subscribe([&] { ++calls; });
    Event<> copy = original;
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    original.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, HandlerThatThrowsLeavesTheEventAbleToDropHandlers)
{
    Event<> event;
    Subscription thrower = event.Subscribe([] { throw std::runtime_error("handler failed"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);

    // A handler dropped after the failed raise must really go, and take what
    // it holds with it.
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    Subscription holder = event.Subscribe([held] {});
    // Leaves the lambda's captured copy as the only owner, so watch expires only if Reset destroys
    // the lambda itself.
    held.reset();
    holder.Reset();
    EXPECT_TRUE(watch.expired());
    // The one left is thrower: throwing does not unsubscribe a handler.
    EXPECT_EQ(event.Count(), 1u);
}
