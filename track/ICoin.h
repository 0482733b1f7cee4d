#pragma once

#include <string_view>

namespace CodeBase::Logic::Track {

// A coin lying on the track, as the car that drives through it sees it. The
// track's coin component implements it on every object tagged "coin" (the
// coin's trigger collider is on the same object).
class ICoin {
public:
    static constexpr std::string_view Tag = "coin";

    virtual ~ICoin() = default;
    // Coins it adds to the race's reward.
    virtual int Value() const = 0;
    // Picked up in this race (its object is then inactive until the track
    // shows its coins again).
    virtual bool IsCollected() const = 0;
    // The coin disappears for the rest of the race.
    virtual void PickUp() = 0;
};

} // namespace CodeBase::Logic::Track
