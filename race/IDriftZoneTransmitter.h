#pragma once

#include "engine/math/Vector3.h"
#include "race/IPlayerCarTransmitter.h"

namespace CodeBase::Race {

// The player-car facade that drift zones follow.
class IDriftZoneTransmitter : public IPlayerCarTransmitter {
public:
    // The car's ground ray found no road in the last physics step.
    virtual bool NotGrounded() const = 0;
    // The car's drift value (0 while airborne).
    virtual float DriftValue() const = 0;
    // World position of the facade's object.
    virtual Engine::Vector3 Position() const = 0;
    virtual void OnDriftZoneComplete() = 0;
};

} // namespace CodeBase::Race
