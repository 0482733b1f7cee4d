#pragma once

#include "core/CoreFwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "track/ILocationEnvironment.h"
#include "track/TrackFwd.h"

namespace CodeBase::Logic::Track {

// Holds the current location's scenery in the gameplay scene. After every
// track build the race world calls Initialize: when the location changed the
// old scenery is cleaned up and destroyed and the new one created below this
// object (ITrackFactory::CreateEnvironment); in every case the scenery is
// re-initialised with the track, the location's environment level and the
// race's cars. The scenery of an unchanged location stays from race to race.
class LocationEnvironment : public Engine::Component {
public:
    void SetDependencies(ITrackFactory& trackFactory) { _trackFactory = &trackFactory; }

    void Initialize(const RaceTrack& track, ITrackLocation& location, int level, const EnvironmentCars& cars);

    // The scenery now shown, or null (none yet, or its template had no environment).
    ILocationEnvironment* Current() const;

private:
    ITrackFactory* _trackFactory = nullptr;
    ITrackLocation* _location = nullptr;
    ILocationEnvironment* _environment = nullptr;
    Engine::Handle<Engine::Object> _environmentObject; // guards _environment
};

} // namespace CodeBase::Logic::Track
