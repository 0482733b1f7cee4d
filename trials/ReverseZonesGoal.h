#pragma once

#include "trials/ZoneGoal.h"

namespace CodeBase::Trials {

// Drive backward through every drift zone (see ZoneGoal for its rules).
class ReverseZonesGoal final : public ZoneGoal {
public:
    explicit ReverseZonesGoal(const TrialGoalSettings& settings)
        : ZoneGoal(settings, Kind::Reverse)
    {
    }
};

} // namespace CodeBase::Trials
