/*
 * Keeps one scenery across races and replaces it only when a different location object arrives.
 * The interface pointer is used only while the handle to its object still resolves, so scenery
 * destroyed elsewhere counts as none.
 */
#include "track/LocationEnvironment.h"

#include "core/ITrackLocation.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "track/ITrackFactory.h"

namespace CodeBase::Logic::Track {

ILocationEnvironment* LocationEnvironment::Current() const
{
    return _environmentObject.Get() ? _environment : nullptr;
}

void LocationEnvironment::Initialize(
    const RaceTrack& track, ITrackLocation& location, int level, const EnvironmentCars& cars)
{
    // Locations are compared by address. The new one is remembered even if its scenery cannot be
    // made, so races there go without scenery and no second attempt or warning follows until the
    // location changes.
    if (&location != _location) {
        if (ILocationEnvironment* old = Current()) {
            old->Cleanup();
            GetWorld().Destroy(old->EnvironmentObject());
        }
        _environment = nullptr;
        _environmentObject.Reset();
        _location = &location;
        // A location naming no scenery (the development track) races over the void.
        const std::string scenery = location.Environment();
        if (_trackFactory && !scenery.empty())
            _environment = _trackFactory->CreateEnvironment(*GetObject(), location);
        if (_environment)
            _environmentObject = Engine::MakeHandle(_environment->EnvironmentObject());
        else if (!scenery.empty())
            Engine::Log::Warning("Track", "The location's scenery '" + scenery + "' could not be made");
    }
    if (ILocationEnvironment* environment = Current())
        environment->Initialize(track, location.EnvironmentLevelFor(level), cars);
}

} // namespace CodeBase::Logic::Track
