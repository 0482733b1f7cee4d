#pragma once

#include "engine/scene/Component.h"
#include "race/RouteSteering.h"
#include "track/TrackFwd.h"

namespace CodeBase::Race {

// Steers the car on its object along the track route with the computer
// drivers' steering rule, in place of touch steering: the test driver of
// headless whole-game runs puts it on the player's car. It writes the car's
// steering input every physics step while the car is racing.
class RouteAutopilot final : public Engine::Component {
public:
    // The route must outlive the component (it belongs to the current track,
    // which goes with the car).
    void Follow(const Logic::Track::TrackRoute* route);

    void FixedUpdate() override;

private:
    RouteSteering _steering;
};

} // namespace CodeBase::Race
