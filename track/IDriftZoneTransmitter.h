#pragma once

#include "engine/math/Vector3.h"
#include "track/IPlayerCarTransmitter.h"

namespace CodeBase::Logic::Track {

// The player-car facade that drift zones follow, implemented by a component
// on the player's car only. Zones hold it through a weak handle to that
// component: a car destroyed mid-zone leaves a zone that does nothing.
class IDriftZoneTransmitter : public IPlayerCarTransmitter {
public:
    // The car's ground ray found no road in the last physics step.
    virtual bool NotGrounded() const = 0;
    // The car's drift value (0 while airborne).
    virtual float DriftValue() const = 0;
    // World position of the facade's object.
    virtual Engine::Vector3 Position() const = 0;
    // The car completed a drift zone.
    virtual void OnDriftZoneComplete() = 0;
};

} // namespace CodeBase::Logic::Track
