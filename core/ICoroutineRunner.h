#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"

namespace CodeBase::Infrastructure {

// Starts and stops routines on the frame loop: waits of a frame, a physics
// step, seconds (scaled or real) or a condition. Two long-lived runners exist:
// the app-wide one of the start-up object, handed to every service, whose
// routines survive scene loads, and the gameplay scene root's, whose routines
// end with that scene.
class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;

    // Runs the routine at once up to its first wait and returns its handle
    // (empty when it could not start; the runner logs why).
    virtual Engine::RoutineHandle StartCoroutine(Engine::Routine routine) = 0;
    // Ends the routine; handles of ended routines are ignored.
    virtual void StopCoroutine(const Engine::RoutineHandle& handle) = 0;
};

} // namespace CodeBase::Infrastructure
