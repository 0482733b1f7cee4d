#pragma once

#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// The cars of a race as the scenery sees them: their objects, whose world
// positions it follows (a handle reads null once its car is gone).
using EnvironmentCars = std::vector<Engine::Handle<Engine::Object>>;

// A location's scenery (the root component of its environment template).
// Initialize is called after every track build with the built track, the
// location's environment level and the race's cars; Cleanup before the
// scenery is destroyed or handed another track.
class ILocationEnvironment {
public:
    virtual ~ILocationEnvironment() = default;
    virtual void Initialize(const RaceTrack& track, int level, const EnvironmentCars& cars) = 0;
    virtual void Cleanup() = 0;
    virtual Engine::Object* EnvironmentObject() = 0;
};

} // namespace CodeBase::Logic::Track
