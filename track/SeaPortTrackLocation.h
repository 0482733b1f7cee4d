#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/ITrackLocation.h"
#include "track/TrackConfigGenerator.h"

namespace CodeBase::Logic::Track {

// The plan of Port, the second location (authored in the track record, see
// TrackStaticData). Its race rules are the same at every level; the parts
// come from its TrackConfigGenerator: the beginners table up to race 9, the
// race number's own draws from race 10 on.
//
// Port does not impose a road width: every part keeps its authored one, and
// RoadWithFor reaches only the elements of a part without a road surface.
class SeaPortTrackLocation final : public ITrackLocation {
public:
    static constexpr int MaxDrivers = 5;

    std::string EnvironmentTemplate; // the location's scenery
    TrackConfigGenerator Generator;

    // GetFor(race) from race 10 on, else GetBeginnerFor(race) (which throws
    // std::out_of_range for a race below 1).
    std::vector<std::string> ConfigurationFor(int race) override;
    std::string Environment() override { return EnvironmentTemplate; }

    float MaxSpeedBoost() override { return 0.7f; }
    bool RivalSlowdownAllowed() override { return false; }
    bool SpeedDifficultyApplied() override { return false; }
    float PerformanceMultiplier() override { return 0.75f; }

    float RoadWithFor(int) override { return 18.0f; }
    bool IsRoadWidthAppliedFor(int) override { return false; }
    int EnvironmentLevelFor(int level) override { return level; }
    bool IsPlatformBonus(int) override { return false; }
    bool IsBonus(int) override { return false; }
    bool IsRequiredCoinsFor(int) override { return false; }
    bool IsRequiredCheckpointsFor(int) override { return false; }
    bool IsRequiredBordersFor(int) override { return false; }
    // The level's number of cars up to five; never fewer than the player's own.
    int DriversNumberFor(int level) override { return std::clamp(level, 1, MaxDrivers); }
};

} // namespace CodeBase::Logic::Track
