#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineFwd.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneFwd.h"

namespace Engine {

namespace detail {
struct RoutineTask;
}

// Names one started routine, for RoutineRunner::Stop. Empty when the routine
// could not start; Running() turns false when it ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Running() const;
    explicit operator bool() const { return Running(); }

private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineTask> task)
        : _task(std::move(task))
    {
    }
    std::weak_ptr<detail::RoutineTask> _task;
};

// Starts routines and owns them until they end. A runner either belongs to a
// component (a member constructed with *this) or to a world:
//
//     class Car : public Component {
//         RoutineRunner _routines{*this};
//         void Awake() override { _routines.Start(CheckShortcut()); }
//     };
//
// A component's runner ends its routines when the component is destroyed or
// its object stops being active in the hierarchy (disabling the component
// alone leaves them running), and refuses to start routines while the object
// is inactive. The world resumes routines in its frame loop (see Routine.h for
// when each wait ends), in the order they were started.
class RoutineRunner {
public:
    // A runner of the component's routines; binds to its world on first use,
    // so it may be a member initialised in the component's constructor.
    explicit RoutineRunner(Component& owner);
    // A runner of world-wide routines that only Stop, StopAll and destruction end.
    explicit RoutineRunner(World& world);
    ~RoutineRunner(); // stops every routine
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait (or to its end) and returns
    // its handle. An invalid routine, or an owner that is destroyed or inactive,
    // gives an empty handle (logged).
    RoutineHandle Start(Routine routine);
    // Ends the routine and frees its frame (at once, or right after it reaches
    // its next wait when it stops itself). Handles of other runners and ended
    // routines are ignored.
    void Stop(const RoutineHandle& handle);
    void StopAll();

    // Routines started and not yet ended.
    std::size_t Count() const;

private:
    friend class RoutineScheduler;
    enum class Phase { FixedStepEnd, Frame };

    bool Bind();
    bool OwnerAllows() const;
    void Resume(detail::RoutineTask& task);
    void Finish(detail::RoutineTask& task);
    void Tick(Phase phase);
    void Detach(); // the scheduler (the world) is going away
    void Compact();

    Handle<Component> _owner;
    bool _ownedByComponent = false;
    World* _world = nullptr;
    RoutineScheduler* _scheduler = nullptr;
    std::vector<std::shared_ptr<detail::RoutineTask>> _tasks;
    int _ticking = 0;
};

} // namespace Engine
