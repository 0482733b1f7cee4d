#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/time/TimeFwd.h"

namespace Engine {

namespace detail {
enum class WaitKind : std::uint8_t { None, Frame, FixedStep, ScaledTime, RealTime, Until, While };

// What the scheduler tells the routines it drives.
struct RoutineClock {
    const Time* time = nullptr;
    bool inFixedStepEnd = false; // resuming routines that wait for a physics step
};

// The wait of one started routine (shared by its nested routines: only the
// innermost one waits at any time).
struct RoutineWait {
    const RoutineClock* clock = nullptr;
    WaitKind kind = WaitKind::None;
    std::int64_t target = 0; // frame or fixed step from which the wait may end
    double deadline = 0.0; // for timed waits, in scaled or unscaled seconds
    std::function<bool()> predicate;
    std::coroutine_handle<> leaf; // the coroutine to resume
};
} // namespace detail

// The return type of a routine: a C++20 coroutine that waits with co_await.
//
//     Routine Blink(Light& light)
//     {
//         for (int i = 0; i < 3; ++i) {
//             light.SetOn(!light.On());
//             co_await WaitForSeconds(0.5f);
//         }
//         co_await FadeOut(light); // a nested routine, run to its end
//     }
//     runner.Start(Blink(light));
//
// A Routine does nothing until it is started on a RoutineRunner (it then runs
// at once up to its first wait) or awaited inside another routine. It owns its
// coroutine frame: stopping the routine, or destroying an unstarted one, frees
// the frame and everything in it. An exception that leaves a routine ends it
// (and the routines awaiting it, unless they catch it) and is logged by the
// runner. Coroutine lambdas must not capture: the lambda object is gone by the
// first wait; pass what the routine needs as parameters.
class Routine {
public:
    struct promise_type {
        detail::RoutineWait* wait = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept
            {
                auto next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() const noexcept { }
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() { }
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept
        : _handle(std::exchange(other._handle, {}))
    {
    }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // False for a default-constructed or moved-from routine.
    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }

    // co_await on a routine runs it inside the awaiting one, to its end.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
        void await_resume() const
        {
            if (child && child.promise().exception)
                std::rethrow_exception(child.promise().exception);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{_handle}; }

    // For the runner.
    Handle RawHandle() const { return _handle; }

private:
    explicit Routine(Handle handle)
        : _handle(handle)
    {
    }
    void Reset()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// --- what a routine can wait for ----------------------------------------------------
// Each resumes the routine in the frame loop (World::Frame): WaitForFixedStep at
// the end of a fixed step, after the physics solve and the contact callbacks;
// every other wait after the components' Update.

// Until the next frame.
struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const;
    void await_resume() const noexcept { }
};

// Until the end of the next physics step (the current one, when awaited during
// FixedUpdate or a physics callback).
struct WaitForFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const;
    void await_resume() const noexcept { }
};

// Until seconds of scaled game time have passed (a time scale of 0 holds it);
// at least until the next frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds_)
        : seconds(seconds_)
    {
    }
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const;
    void await_resume() const noexcept { }
};

// Until seconds of wall time have passed, whatever the time scale; at least
// until the next frame.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds_)
        : seconds(seconds_)
    {
    }
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const;
    void await_resume() const noexcept { }
};

// Until the condition holds; it is tested when awaited (no wait at all if it
// holds already) and then once per frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition_)
        : condition(std::move(condition_))
    {
    }
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine);
    void await_resume() const noexcept { }
};

// While the condition holds; the mirror of WaitUntil.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition_)
        : condition(std::move(condition_))
    {
    }
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> routine);
    void await_resume() const noexcept { }
};

} // namespace Engine
