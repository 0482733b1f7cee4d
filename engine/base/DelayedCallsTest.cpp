/*
 * Drives the delayed-call queue with hand-made frame times and checks when, and in what order,
 * callbacks run. Letters appended to a string record the order; counters record how often calls
 * were delivered.
 */
#include "engine/base/DelayedCalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

TEST(DelayedCallsTest, CallsRunOnTheUpdateTheirDelayEndsInOldestFirst)
{
    Engine::DelayedCalls calls;
    std::string order;
    // Queued before "a" but due later, so the result shows that due time decides first.
    calls.Schedule(0.05, [&] { order += "b"; });
    calls.Schedule(0.0, [&] { order += "a"; });
    calls.Schedule(0.1, [&] { order += "c"; });
    calls.Schedule(0.0, true, [&] { order += "now"; });
    EXPECT_EQ(order, "now");

    const double frame = 1.0 / 60.0;
    calls.Update(frame);
    EXPECT_EQ(order, "nowa");
    calls.Update(frame);
    calls.Update(frame); // 0.05 s after three frames, within rounding
    EXPECT_EQ(order, "nowab");
    // Six frames in all make 0.1 s, when "c" comes due.
    for (int i = 0; i < 3; ++i)
        calls.Update(frame);
    EXPECT_EQ(order, "nowabc");
    EXPECT_EQ(calls.Pending(), 0u);
}

TEST(DelayedCallsTest, CallScheduledWhileRunningWaitsForTheNextUpdate)
{
    Engine::DelayedCalls calls;
    int runs = 0;
    // Captures itself by reference so that it can queue itself again; the variable must outlive
    // the updates that run it.
    std::function<void()> again = [&] {
        ++runs;
        calls.Schedule(0.0, again);
    };
    calls.Schedule(0.0, again);
    calls.Update(0.0);
    EXPECT_EQ(runs, 1);
    calls.Update(-1.0); // a bad frame time counts as no time, and still delivers what is due
    EXPECT_EQ(runs, 2);
}

TEST(DelayedCallsTest, DelayThatIsNotAFiniteNumberComesDueAtTheNextUpdate)
{
    Engine::DelayedCalls calls;
    int delivered = 0;
    for (double delay : {std::nan(""), -1.0, std::numeric_limits<double>::infinity()})
        calls.Schedule(delay, [&] { ++delivered; });
    calls.Update(1.0 / 60.0);
    EXPECT_EQ(delivered, 3);
}
