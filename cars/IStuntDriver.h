#pragma once

#include "engine/base/Event.h"

namespace CodeBase::Cars::Core {

// What a rival's stunts need of its computer driver (the race's RivalBrain
// implements it on the rival's object).
class IStuntDriver {
public:
    virtual ~IStuntDriver() = default;
    // The driver's own steering angle, about -1..1 (the car's input is
    // -(angle + StuntAI::SteeringOffset)).
    virtual float SteeringAngle() const = 0;
    // (player share - rival share) * 1.9, clamped by the driver.
    virtual float DistanceToPlayerNormalized() const = 0;
    // The rival's driver id in the race (1 and up).
    virtual int Id() const = 0;
    // Raised when the rival starts racing (after the car's StartRace).
    Engine::Event<> RaceStarted;
};

} // namespace CodeBase::Cars::Core
