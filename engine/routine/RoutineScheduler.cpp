/*
 * Resumes routines by ticking the runners listed for one world, after a fixed step or during the
 * frame's update. For finds or creates the scheduler, and Add and Remove maintain the list. The
 * list holds plain pointers, so a runner must leave it before being destroyed; the scheduler's
 * destructor detaches those that remain.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <memory>

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/World.h"

namespace Engine {

RoutineScheduler::RoutineScheduler(World& world)
{
    _clock.time = &world.GetTime();
}

RoutineScheduler::~RoutineScheduler()
{
    for (RoutineRunner* runner : _runners) {
        if (runner)
            runner->Detach();
    }
}

RoutineScheduler& RoutineScheduler::For(World& world)
{
    if (auto* existing = world.GetSubsystem<RoutineScheduler>())
        return *existing;
    return world.AddSubsystem(std::make_unique<RoutineScheduler>(world));
}

void RoutineScheduler::Add(RoutineRunner& runner)
{
    _runners.push_back(&runner);
}

void RoutineScheduler::Remove(RoutineRunner& runner)
{
    auto it = std::find(_runners.begin(), _runners.end(), &runner);
    if (it == _runners.end())
        return;
    // Erasing now would shift later runners under the index in TickAll and skip one, so the slot
    // is emptied and cleared once the outermost tick ends.
    if (_ticking > 0)
        *it = nullptr;
    else
        _runners.erase(it);
}

void RoutineScheduler::TickAll(bool fixedStepEnd)
{
    _clock.inFixedStepEnd = fixedStepEnd;
    ++_ticking;
    const std::size_t count = _runners.size(); // runners added meanwhile wait for the next tick
    for (std::size_t i = 0; i < count; ++i) {
        // Indexing stays valid if a resumed routine adds a runner and the vector reallocates.
        if (RoutineRunner* runner = _runners[i])
            runner->Tick(fixedStepEnd ? RoutineRunner::Phase::FixedStepEnd : RoutineRunner::Phase::Frame);
    }
    --_ticking;
    _clock.inFixedStepEnd = false;
    if (_ticking == 0)
        std::erase(_runners, nullptr);
}

void RoutineScheduler::OnFixedStepEnd()
{
    TickAll(true);
}

void RoutineScheduler::OnUpdate()
{
    TickAll(false);
}

} // namespace Engine
