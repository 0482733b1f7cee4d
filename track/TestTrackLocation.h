#pragma once

#include <string>
#include <vector>

#include "core/ITrackLocation.h"

namespace CodeBase::Logic::Track {

// A fixed development track: the same parts for every race (start, the race
// parts in order, finish) and the same rules for every level. When active in
// the track data it replaces both locations' plans.
class TestTrackLocation final : public ITrackLocation {
public:
    bool IsActive = false;
    std::string StartPart;
    std::string FinishPart;
    std::vector<std::string> RaceParts;
    std::string EnvironmentTemplate;
    float RoadWidth = 20.0f;
    bool CheckpointsRequired = false;
    bool BordersRequired = false;
    int DriversNumber = 1;
    float MaxSpeedBoostValue = 0.8f;
    bool RivalSlowdownAllowedValue = true;
    bool SpeedDifficultyAppliedValue = true;
    float PerformanceMultiplierValue = 1.0f;

    std::vector<std::string> ConfigurationFor(int race) override;
    std::string Environment() override { return EnvironmentTemplate; }
    float MaxSpeedBoost() override { return MaxSpeedBoostValue; }
    bool RivalSlowdownAllowed() override { return RivalSlowdownAllowedValue; }
    bool SpeedDifficultyApplied() override { return SpeedDifficultyAppliedValue; }
    float PerformanceMultiplier() override { return PerformanceMultiplierValue; }
    float RoadWithFor(int) override { return RoadWidth; }
    bool IsRoadWidthAppliedFor(int) override { return true; }
    int EnvironmentLevelFor(int level) override { return level; }
    bool IsPlatformBonus(int) override { return false; }
    bool IsBonus(int) override { return false; }
    bool IsRequiredCoinsFor(int) override { return false; }
    bool IsRequiredCheckpointsFor(int) override { return CheckpointsRequired; }
    bool IsRequiredBordersFor(int) override { return BordersRequired; }
    int DriversNumberFor(int) override { return DriversNumber; }
};

} // namespace CodeBase::Logic::Track
