#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "track/TrackOptions.h"
#include "track/TrackPath.h"
#include "track/TrackRoute.h"
#include "track/TrackStartPosition.h"

namespace CodeBase::Logic::Track {

// A built track, immutable once made. Destroying Container (the "Track"
// object) destroys every part of it; the race world does that before it
// builds the next race. Path and start grid stay usable afterwards for what
// they keep themselves (progress, grid slots) but no longer reach the parts.
class RaceTrack {
public:
    RaceTrack(Engine::Handle<Engine::Object> container, std::shared_ptr<const TrackPath> trackPath,
        std::shared_ptr<TrackStartPosition> startPosition, const Engine::Vector3& finishPosition, TrackOptions options,
        std::shared_ptr<const TrackRoute> route = nullptr)
        : _container(std::move(container))
        , _trackPath(std::move(trackPath))
        , _route(std::move(route))
        , _startPosition(std::move(startPosition))
        , _finishPosition(finishPosition)
        , _options(options)
    {
    }

    // The "Track" root object; null once destroyed.
    Engine::Object* Container() const { return _container.Get(); }
    const Engine::Handle<Engine::Object>& ContainerHandle() const { return _container; }
    const TrackPath& Path() const { return *_trackPath; }
    const std::shared_ptr<const TrackPath>& SharedPath() const { return _trackPath; }
    // The computer drivers' route; null on a track built without one.
    const TrackRoute* Route() const { return _route.get(); }
    const std::shared_ptr<const TrackRoute>& SharedRoute() const { return _route; }
    TrackStartPosition& StartPosition() const { return *_startPosition; }
    // World position of the placed finish part.
    const Engine::Vector3& FinishPosition() const { return _finishPosition; }
    const TrackOptions& Options() const { return _options; }

private:
    Engine::Handle<Engine::Object> _container;
    std::shared_ptr<const TrackPath> _trackPath;
    std::shared_ptr<const TrackRoute> _route;
    std::shared_ptr<TrackStartPosition> _startPosition;
    Engine::Vector3 _finishPosition;
    TrackOptions _options;
};

} // namespace CodeBase::Logic::Track
