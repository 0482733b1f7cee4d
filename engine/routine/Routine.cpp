/*
 * Records what a started routine is waiting for at the moment it suspends. Each wait fills the one
 * RoutineWait that a routine shares with its nested ones, and RoutineRunner::Tick later reads it
 * to decide when to resume. Awaiting a nested routine arms nothing by itself: control passes
 * straight into the child.
 */
#include "engine/routine/Routine.h"

#include <stdexcept>

#include "engine/time/Time.h"

namespace Engine {

namespace {

detail::RoutineWait& WaitOf(std::coroutine_handle<Routine::promise_type> routine)
{
    // The pointer is set by RoutineRunner::Start or inherited from an awaiting routine; the throw
    // surfaces at the co_await inside the routine.
    detail::RoutineWait* wait = routine.promise().wait;
    if (!wait || !wait->clock || !wait->clock->time)
        throw std::logic_error("a routine can only wait when it was started on a RoutineRunner");
    return *wait;
}

void Arm(detail::RoutineWait& wait, detail::WaitKind kind, std::coroutine_handle<> leaf)
{
    wait.kind = kind;
    wait.leaf = leaf;
    wait.target = wait.clock->time->frameCount + 1;
    wait.deadline = 0.0;
    wait.predicate = nullptr;
}

} // namespace

std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent)
{
    // FinalAwaiter follows this link to resume the parent when the child ends.
    child.promise().continuation = parent;
    child.promise().wait = parent.promise().wait;
    return child; // run the nested routine now, up to its first wait
}

void WaitForFrame::await_suspend(std::coroutine_handle<Routine::promise_type> routine) const
{
    Arm(WaitOf(routine), detail::WaitKind::Frame, routine);
}

void WaitForFixedStep::await_suspend(std::coroutine_handle<Routine::promise_type> routine) const
{
    detail::RoutineWait& wait = WaitOf(routine);
    Arm(wait, detail::WaitKind::FixedStep, routine);
    const Time& time = *wait.clock->time;
    // Awaited inside a step before its end: the end of that same step.
    const bool insideStep = time.inFixedStep && !wait.clock->inFixedStepEnd;
    // With fixedStepCount at 7, a wait made inside the step ends at 7, one made outside it or
    // during its end phase at 8.
    wait.target = insideStep ? time.fixedStepCount : time.fixedStepCount + 1;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> routine) const
{
    detail::RoutineWait& wait = WaitOf(routine);
    Arm(wait, detail::WaitKind::ScaledTime, routine);
    wait.deadline = wait.clock->time->time + static_cast<double>(seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> routine) const
{
    detail::RoutineWait& wait = WaitOf(routine);
    Arm(wait, detail::WaitKind::RealTime, routine);
    wait.deadline = wait.clock->time->unscaledTime + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> routine)
{
    detail::RoutineWait& wait = WaitOf(routine);
    Arm(wait, detail::WaitKind::Until, routine);
    // Moved in after Arm, because Arm clears the predicate.
    wait.predicate = std::move(condition);
}

void WaitWhile::await_suspend(std::coroutine_handle<Routine::promise_type> routine)
{
    detail::RoutineWait& wait = WaitOf(routine);
    Arm(wait, detail::WaitKind::While, routine);
    wait.predicate = std::move(condition);
}

} // namespace Engine
