/*
 * Runs routines on behalf of a component or a world. Start binds the runner to the world's
 * RoutineScheduler on first use, wraps the routine in a shared task and resumes it up to its first
 * wait; Tick then checks the tasks' waits for the given phase and resumes those that are due.
 * While the runner lives, tasks that end, are stopped or lose their owner go through Finish, which
 * frees the coroutine frames, and Compact drops them once no tick is walking the list.
 */
#include "engine/routine/RoutineRunner.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace Engine {

namespace detail {
// The routine's promise points at `wait` inside this record, so the record must keep its address;
// tasks are therefore held by shared_ptr and the vector moves only pointers. Handles refer to it
// weakly.
struct RoutineTask {
    Routine routine;
    RoutineWait wait;
    RoutineRunner* runner = nullptr;
    std::uint32_t ownerDeactivations = 0;
    bool running = false;
    bool ended = false;
    bool stopRequested = false;
};
} // namespace detail

namespace {

constexpr std::string_view LogTag = "Routine";
// Summed frame lengths fall a hair short of round numbers (30 frames of 1/60 s
// add up to 0.49999999999999994); a wait of 0.5 s should end on frame 30.
constexpr double TimeTolerance = 1e-9;

std::string Describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "a non-standard exception";
    }
}

} // namespace

bool RoutineHandle::Running() const
{
    auto task = _task.lock();
    return task && !task->ended;
}

RoutineRunner::RoutineRunner(Component& owner)
    : _owner(owner.GetHandle())
    , _ownedByComponent(true)
{
}

RoutineRunner::RoutineRunner(World& world)
    : _world(&world)
{
}

RoutineRunner::~RoutineRunner()
{
    // Marked first, so a handle used from one of the destructors below finds the task ended and
    // Stop ignores it.
    for (auto& task : _tasks) {
        task->ended = true;
        task->runner = nullptr;
    }
    // Freeing the frames runs the routines' destructors, which may still reach
    // this runner; empty the list before that happens.
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks;
    tasks.swap(_tasks);
    for (auto& task : tasks)
        task->routine = Routine();
    if (_scheduler)
        _scheduler->Remove(*this);
}

// A failed attempt binds nothing, so a later Start tries again, for example once the owning
// component is attached to an object.
bool RoutineRunner::Bind()
{
    if (_scheduler)
        return true;
    if (_ownedByComponent) {
        Component* owner = _owner.Get();
        if (!owner || !owner->GetObject())
            return false;
        _world = &owner->GetWorld();
    }
    if (!_world)
        return false;
    _scheduler = &RoutineScheduler::For(*_world);
    _scheduler->Add(*this);
    return true;
}

void RoutineRunner::Detach()
{
    StopAll();
    _scheduler = nullptr;
    _world = nullptr;
    _ownedByComponent = false; // never binds again
    _owner.Reset();
}

bool RoutineRunner::OwnerAllows() const
{
    if (!_ownedByComponent)
        return true;
    const Component* owner = _owner.Get();
    return owner && owner->GetObject() && owner->GetObject()->ActiveInHierarchy();
}

RoutineHandle RoutineRunner::Start(Routine routine)
{
    if (!routine.Valid() || routine.Done()) {
        Log::Warning(LogTag, "Start: the routine is empty or has already run");
        return {};
    }
    if (!Bind()) {
        Log::Warning(LogTag, "Start: the runner has no world (its owner is not attached, or the world is gone)");
        return {};
    }
    if (!OwnerAllows()) {
        const Component* owner = _owner.Get();
        const std::string name = owner && owner->GetObject() ? owner->GetObject()->Name() : std::string("?");
        Log::Warning(LogTag, "Start: '" + name + "' is inactive or destroyed; the routine does not start");
        return {};
    }
    auto task = std::make_shared<detail::RoutineTask>();
    task->routine = std::move(routine);
    task->runner = this;
    task->wait.clock = &_scheduler->Clock();
    task->wait.leaf = task->routine.RawHandle();
    if (const Component* owner = _owner.Get())
        task->ownerDeactivations = owner->DeactivationCount();
    // Needed before the first resume: without it the routine's first wait would throw in WaitOf.
    task->routine.RawHandle().promise().wait = &task->wait;
    _tasks.push_back(task);
    // The task is already listed, so StopAll called by the routine during this first run reaches
    // it.
    Resume(*task);
    Compact();
    return RoutineHandle(task);
}

void RoutineRunner::Resume(detail::RoutineTask& task)
{
    // The wait is cleared before resuming, so a kind still None afterwards shows that the routine
    // suspended on something that armed no wait. The leaf is the innermost routine; when it ends,
    // its continuation carries on the parent within the same call.
    std::coroutine_handle<> leaf = task.wait.leaf;
    task.wait.kind = detail::WaitKind::None;
    task.wait.leaf = {};
    task.wait.predicate = nullptr;
    task.running = true;
    leaf.resume();
    task.running = false;

    const Routine::Handle root = task.routine.RawHandle();
    if (root.done()) {
        if (root.promise().exception)
            Log::Error(LogTag, "a routine ended with an exception: " + Describe(root.promise().exception));
        Finish(task);
    } else if (task.stopRequested) {
        Finish(task);
    } else if (task.wait.kind == detail::WaitKind::None) {
        Log::Error(LogTag, "a routine awaited something that is not a routine wait; it is stopped");
        Finish(task);
    }
}

void RoutineRunner::Finish(detail::RoutineTask& task)
{
    if (task.ended && !task.routine.Valid())
        return;
    // Set before the frames are freed, because destructors in them may call Stop or StopAll, which
    // skip ended tasks.
    task.ended = true;
    task.routine = Routine(); // frees the frames, the nested ones with them
}

void RoutineRunner::Stop(const RoutineHandle& handle)
{
    auto task = handle._task.lock();
    if (!task || task->runner != this || task->ended)
        return;
    // A coroutine may be destroyed only while suspended, so this just leaves a mark; Resume frees
    // the routine at its next wait.
    if (task->running) {
        task->stopRequested = true;
        return;
    }
    Finish(*task);
    Compact();
}

void RoutineRunner::StopAll()
{
    // Finish runs destructors that may start or stop routines and so change _tasks; the copy keeps
    // the loop valid.
    const std::vector<std::shared_ptr<detail::RoutineTask>> tasks = _tasks;
    for (const auto& task : tasks) {
        if (task->ended)
            continue;
        if (task->running)
            task->stopRequested = true;
        else
            Finish(*task);
    }
    Compact();
}

std::size_t RoutineRunner::Count() const
{
    std::size_t count = 0;
    for (const auto& task : _tasks)
        count += task->ended ? 0 : 1;
    return count;
}

void RoutineRunner::Compact()
{
    // Tick walks the list by index, and erasing would shift tasks under it; its own Compact cleans
    // up afterwards.
    if (_ticking == 0)
        std::erase_if(_tasks, [](const std::shared_ptr<detail::RoutineTask>& task) { return task->ended; });
}

void RoutineRunner::Tick(Phase phase)
{
    const Component* owner = _owner.Get();
    if (_ownedByComponent && !owner) {
        StopAll(); // the owner was destroyed
        return;
    }
    const Time& time = *_scheduler->Clock().time;
    ++_ticking;
    const std::size_t count = _tasks.size(); // routines started meanwhile wait for the next tick
    for (std::size_t i = 0; i < count; ++i) {
        // Resuming may start routines and reallocate _tasks, so the loop holds its own reference.
        std::shared_ptr<detail::RoutineTask> task = _tasks[i];
        if (task->ended || task->running)
            continue;
        if (owner && task->ownerDeactivations != owner->DeactivationCount()) {
            Finish(*task); // the owner's object was deactivated since the start
            continue;
        }
        const detail::RoutineWait& wait = task->wait;
        bool ready = false;
        try {
            switch (wait.kind) {
            case detail::WaitKind::FixedStep:
                ready = phase == Phase::FixedStepEnd && time.fixedStepCount >= wait.target;
                break;
            case detail::WaitKind::Frame: ready = phase == Phase::Frame && time.frameCount >= wait.target; break;
            // The frame check makes even a wait of 0 seconds last until the next frame: armed in
            // frame 10, its target is 11.
            case detail::WaitKind::ScaledTime:
                ready = phase == Phase::Frame && time.frameCount >= wait.target
                    && time.time + TimeTolerance >= wait.deadline;
                break;
            case detail::WaitKind::RealTime:
                ready = phase == Phase::Frame && time.frameCount >= wait.target
                    && time.unscaledTime + TimeTolerance >= wait.deadline;
                break;
            case detail::WaitKind::Until:
                // The condition is called last, so it does not run in the fixed-step phase or
                // again in the frame that armed it.
                ready = phase == Phase::Frame && time.frameCount >= wait.target && wait.predicate();
                break;
            case detail::WaitKind::While:
                ready = phase == Phase::Frame && time.frameCount >= wait.target && !wait.predicate();
                break;
            case detail::WaitKind::None: break;
            }
        } catch (const std::exception& error) {
            // The routine is not resumed, so it cannot catch this itself, unlike a throw from the
            // first test in await_ready.
            Log::Error(LogTag, std::string("a routine's wait condition threw: ") + error.what());
            Finish(*task);
            continue;
        }
        if (ready)
            Resume(*task);
    }
    --_ticking;
    Compact();
}

} // namespace Engine
