#pragma once

#include "engine/math/Vector3.h"
#include "engine/random/RandomFwd.h"

namespace CodeBase::Logic::Track {

// One point of the computer drivers' route.
class INavigationPoint {
public:
    virtual ~INavigationPoint() = default;

    // The world position a driver aims at (the waypoint moved towards the
    // inside of its bend).
    virtual Engine::Vector3 Position() = 0;
    // The point's place along the route (0 for the initial point).
    virtual int Index() const = 0;
    // Metres by which the point counts as reached earlier.
    virtual float ExtraRadius() const = 0;
    // The following point: the shortcut when asked for and one exists,
    // otherwise one of the successors; null at the end of the route.
    virtual INavigationPoint* GetNext(bool shortcut) = 0;
    // A sideways offset for a driver's aim (drawn anew at every call).
    virtual Engine::Vector3 RandomOffset() = 0;
};

} // namespace CodeBase::Logic::Track
