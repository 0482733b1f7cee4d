#pragma once

namespace CodeBase::Race {

// The final speed scale of a rival, from the one its catch-up rule chose.
class IRivalPace {
public:
    virtual ~IRivalPace() = default;
    virtual float SpeedScale(float ownScale) = 0;
};

// Leaves the catch-up scale as it is (every race but a trial's rendezvous).
class FreePace final : public IRivalPace {
public:
    float SpeedScale(float ownScale) override { return ownScale; }
};

} // namespace CodeBase::Race
