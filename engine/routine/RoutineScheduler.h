#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineFwd.h"
#include "engine/scene/IWorldSubsystem.h"
#include "engine/scene/SceneFwd.h"

namespace Engine {

// The world subsystem that resumes the routines of every runner of its world:
// those waiting for a physics step at OnFixedStepEnd, all others at OnUpdate
// (after the components' Update, before LateUpdate). Runners add it to their
// world when they first start a routine; For() does the same.
class RoutineScheduler final : public IWorldSubsystem {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler() override; // the runners of the world stop resuming

    // The world's scheduler, added on first use.
    static RoutineScheduler& For(World& world);

    void OnFixedStepEnd() override;
    void OnUpdate() override;

    const detail::RoutineClock& Clock() const { return _clock; }

private:
    friend class RoutineRunner;
    void Add(RoutineRunner& runner);
    void Remove(RoutineRunner& runner);
    void TickAll(bool fixedStepEnd);

    detail::RoutineClock _clock;
    std::vector<RoutineRunner*> _runners; // null: removed, compacted after a tick
    int _ticking = 0;
};

} // namespace Engine
