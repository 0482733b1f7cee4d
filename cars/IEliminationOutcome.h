#pragma once

#include "cars/CarsFwd.h"

namespace CodeBase::Cars::Core {

// What an elimination means in the race the car was built for (a scored
// rival, a lost online race, a bot out of the room); set by the car's builder.
class IEliminationOutcome {
public:
    virtual ~IEliminationOutcome() = default;
    // raceData may be null when the car has no race record.
    virtual void Apply(CarController& car, IDriverProgress* raceData) = 0;
};

} // namespace CodeBase::Cars::Core
