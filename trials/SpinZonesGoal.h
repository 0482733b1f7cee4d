#pragma once

#include "trials/ZoneGoal.h"

namespace CodeBase::Trials {

// Do a 360 spin inside every drift zone (see ZoneGoal for its rules).
class SpinZonesGoal final : public ZoneGoal {
public:
    explicit SpinZonesGoal(const TrialGoalSettings& settings)
        : ZoneGoal(settings, Kind::Spin)
    {
    }
};

} // namespace CodeBase::Trials
