#pragma once

#include "engine/scene/SceneFwd.h"

namespace Engine {

// A facility that lives inside one World and takes part in its frame loop
// (physics, rendering, tweening, routines). Register it with
// World::AddSubsystem; the world calls the hooks of every subsystem in
// registration order, at the points given in World::Frame. All hooks do
// nothing by default.
class IWorldSubsystem {
public:
    virtual ~IWorldSubsystem() = default;

    // Start of a frame, after the clock advanced and before any fixed step.
    virtual void OnFrameStart() { }
    // Per fixed step, after every component's FixedUpdate: advance the
    // simulation by dt scaled seconds (Time::fixedDeltaTime).
    virtual void OnPhysicsStep(float dt) { (void)dt; }
    // Per fixed step, after every subsystem's OnPhysicsStep: report contacts
    // and triggers to components.
    virtual void OnAfterPhysicsStep() { }
    // Per fixed step, last: routines waiting for a physics step resume here.
    virtual void OnFixedStepEnd() { }
    // Per frame, after every component's Update: frame-driven facilities
    // (tweens, routines) advance here.
    virtual void OnUpdate() { }
    // Per frame, after every component's LateUpdate.
    virtual void OnLateUpdate() { }
    // Per frame, after OnLateUpdate: draw.
    virtual void OnRender() { }
    // An object is being freed at the end of a frame (its components' OnDestroy
    // already ran; the object, its transform and components are still
    // readable). Called for each object of a destroyed subtree, children first.
    virtual void OnObjectDestroyed(Object& object) { (void)object; }
    // A component is being freed (on its own or with its object), after its
    // OnDestroy.
    virtual void OnComponentDestroyed(Component& component) { (void)component; }
};

} // namespace Engine
