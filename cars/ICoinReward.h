#pragma once

namespace CodeBase::Cars::Core {

// The race's coin reward as the car's coin collector adds to it (the race's
// progress service implements it).
class ICoinReward {
public:
    virtual ~ICoinReward() = default;
    // One coin more in the race's reward.
    virtual void PickupCoin() = 0;
};

} // namespace CodeBase::Cars::Core
