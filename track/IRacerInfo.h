#pragma once

namespace CodeBase::Race {

// Racer information on a car's body object (the car's driver record
// implements it); track props only ask whether the racer is out, so it lives
// with the track, below the cars and the race.
class IRacerInfo {
public:
    virtual ~IRacerInfo() = default;
    virtual bool IsEliminated() const = 0;
};

} // namespace CodeBase::Race
